#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// Which clock a delayed call waits on.
enum class TimeBase { Game, Real };

// Delayed and repeating calls. Each frame fires every due call in due order, across both
// clocks, even when one frame covers several due times of the same repeating call.
class Scheduler {
 public:
  using CallId = std::uint64_t;
  using Callback = std::function<void()>;

  // Calls `fn` once, `delay` seconds from now. `owner` groups calls for cancelling (a
  // destroyed object's calls are cancelled with it); `name` lets an owner cancel one kind.
  CallId After(double delay, Callback fn, const void* owner = nullptr, TimeBase base = TimeBase::Game,
               std::string name = {});
  // Calls `fn` after `delay`, then every `interval` seconds until cancelled.
  CallId Every(double delay, double interval, Callback fn, const void* owner = nullptr,
               TimeBase base = TimeBase::Game, std::string name = {});

  void Cancel(CallId id);
  // Cancels the owner's calls; with a name, only those of that name.
  void CancelOwner(const void* owner);
  void CancelOwner(const void* owner, const std::string& name);
  bool IsPending(CallId id) const { return index_.count(id) != 0; }
  bool IsPending(const void* owner, const std::string& name) const;
  std::size_t PendingCount() const { return index_.size(); }

  // Fires the calls that fell due while game time went from `gameFrom` to `gameTo` and real
  // time from `realFrom` to `realTo`. Calls scheduled while firing wait for the next run.
  void Run(double gameFrom, double gameTo, double realFrom, double realTo);

  // The clocks' readings that new calls measure their delays from.
  void SetNow(double gameNow, double realNow) {
    gameNow_ = gameNow;
    realNow_ = realNow;
  }

 private:
  struct Call {
    CallId id;
    double interval;               // 0 = once
    std::shared_ptr<Callback> fn;  // shared so a call may cancel itself while it runs
    const void* owner;
    std::string name;
    TimeBase base;
    std::uint64_t run;  // the run in which it was scheduled
  };
  using Key = std::pair<double, std::uint64_t>;  // due time, order of scheduling
  CallId Add(double delay, double interval, Callback fn, const void* owner, TimeBase base, std::string name);
  std::map<Key, Call>& Queue(TimeBase base) { return base == TimeBase::Game ? game_ : real_; }

  std::map<Key, Call> game_, real_;
  std::unordered_map<CallId, std::pair<TimeBase, Key>> index_;
  CallId nextId_ = 1;
  std::uint64_t nextSeq_ = 0;
  std::uint64_t run_ = 0;
  double gameNow_ = 0, realNow_ = 0;
};

}  // namespace engine
