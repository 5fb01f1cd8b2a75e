/*
 * Keeps delayed calls in two ordered queues, one per clock, sorted by due time and then by order
 * of scheduling, plus an index from call id to queue and key. Adding, cancelling and firing update
 * a queue and the index together, so an id is indexed only while its call waits. Run searches both
 * queues afresh after each callback, so a callback can add or cancel calls without leaving it a
 * stale iterator.
 */
#include "platform/engine/scheduler.h"

#include <algorithm>

namespace engine {
namespace {
// Repeating calls never run more often than this, so a zero interval cannot hang a frame.
constexpr double kMinInterval = 1e-3;
}  // namespace

Scheduler::CallId Scheduler::After(double delay, Callback fn, const void* owner, TimeBase base,
                                   std::string name) {
  return Add(delay, 0, std::move(fn), owner, base, std::move(name));
}

Scheduler::CallId Scheduler::Every(double delay, double interval, Callback fn, const void* owner,
                                   TimeBase base, std::string name) {
  return Add(delay, std::max(interval, kMinInterval), std::move(fn), owner, base, std::move(name));
}

Scheduler::CallId Scheduler::Add(double delay, double interval, Callback fn, const void* owner, TimeBase base,
                                 std::string name) {
  // Inside a callback the stored reading is already the end of the frame, so the delay counts from
  // there, not from the firing call's due time.
  double now = base == TimeBase::Game ? gameNow_ : realNow_;
  // A negative delay counts as zero. The sequence number keeps keys unique, so calls due at the
  // same moment fire in the order they were scheduled.
  Key key{now + std::max(delay, 0.0), nextSeq_++};
  CallId id = nextId_++;
  Queue(base).emplace(
      key, Call{id, interval, std::make_shared<Callback>(std::move(fn)), owner, std::move(name), base, run_});
  index_[id] = {base, key};
  return id;
}

void Scheduler::Cancel(CallId id) {
  auto it = index_.find(id);
  // An id that already fired once or was cancelled is ignored.
  if (it == index_.end()) return;
  Queue(it->second.first).erase(it->second.second);
  index_.erase(it);
}

void Scheduler::CancelOwner(const void* owner) {
  for (auto* queue : {&game_, &real_}) {
    for (auto it = queue->begin(); it != queue->end();) {
      if (it->second.owner == owner) {
        index_.erase(it->second.id);
        it = queue->erase(it);
      } else {
        ++it;
      }
    }
  }
}

void Scheduler::CancelOwner(const void* owner, const std::string& name) {
  for (auto* queue : {&game_, &real_}) {
    for (auto it = queue->begin(); it != queue->end();) {
      if (it->second.owner == owner && it->second.name == name) {
        index_.erase(it->second.id);
        it = queue->erase(it);
      } else {
        ++it;
      }
    }
  }
}

bool Scheduler::IsPending(const void* owner, const std::string& name) const {
  for (const auto* queue : {&game_, &real_})
    for (const auto& [key, call] : *queue)
      if (call.owner == owner && call.name == name) return true;
  return false;
}

void Scheduler::Run(double gameFrom, double gameTo, double realFrom, double realTo) {
  const std::uint64_t thisRun = ++run_;
  gameNow_ = gameTo;
  realNow_ = realTo;

  // The earliest call of a queue that may fire in this run, or end().
  auto nextDue = [thisRun](std::map<Key, Call>& queue, double to) {
    // A zero-delay call made by a callback is due exactly at `to`; without the run check, one that
    // keeps rescheduling itself would never let this loop end.
    for (auto it = queue.begin(); it != queue.end() && it->first.first <= to; ++it)
      if (it->second.run != thisRun) return it;
    return queue.end();
  };
  // Where in this frame a due time falls, 0 = its start, 1 = its end; compares the clocks.
  auto fraction = [](double due, double from, double to) {
    return to > from ? (due - from) / (to - from) : 0.0;
  };

  for (;;) {
    auto g = nextDue(game_, gameTo);
    auto r = nextDue(real_, realTo);
    if (g == game_.end() && r == real_.end()) break;
    bool takeGame;
    if (g == game_.end()) {
      takeGame = false;
    } else if (r == real_.end()) {
      takeGame = true;
    } else {
      // With game time going 10 to 10.1 and real time 50 to 50.2, a game call due at 10.05
      // (half-way) fires after a real one due at 50.05 (a quarter).
      double fg = fraction(g->first.first, gameFrom, gameTo);
      double fr = fraction(r->first.first, realFrom, realTo);
      takeGame = fg < fr || (fg == fr && g->first.second < r->first.second);
    }
    auto& queue = takeGame ? game_ : real_;
    auto it = takeGame ? g : r;
    Call call = std::move(it->second);
    double due = it->first.first;
    queue.erase(it);

    std::shared_ptr<Callback> fn = call.fn;
    if (call.interval > 0) {
      // Re-arm from the due time, not from now, so a repeating call keeps its rhythm.
      Key key{due + call.interval, nextSeq_++};
      index_[call.id] = {call.base, key};
      // The call keeps its old run number, so it can fire again in this run: due at 0.5 with
      // interval 0.5, a frame ending at 1.6 fires it three times.
      queue.emplace(key, std::move(call));
    } else {
      index_.erase(call.id);
    }
    if (*fn) (*fn)();
  }
}

}  // namespace engine
