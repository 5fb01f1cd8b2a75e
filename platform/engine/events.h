#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// Typed announcements of what happened in the game. A publisher says what happened; every
// subscriber of that event type hears it at once, in the order they subscribed. A
// subscription belongs to an owner (a behaviour) and ends when the owner is destroyed, so
// no listener outlives its object. Handlers may publish, subscribe and unsubscribe: one
// added while an event is being delivered hears the next one, one removed hears nothing more.
class Events {
 public:
  template <class E>
  void Subscribe(const void* owner, std::function<void(const E&)> handler) {
    auto fn = std::make_shared<std::function<void(const E&)>>(std::move(handler));
    lists_[typeid(E)].push_back({owner, std::static_pointer_cast<void>(fn)});
  }

  template <class E>
  void Publish(const E& event) {
    auto it = lists_.find(typeid(E));
    if (it == lists_.end()) return;
    ++depth_;
    // By index and up to the count at the start: a handler may grow the list.
    const std::size_t count = it->second.size();
    for (std::size_t i = 0; i < count; ++i) {
      std::vector<Entry>& list = lists_[typeid(E)];
      if (i >= list.size() || !list[i].handler) continue;
      auto fn = std::static_pointer_cast<std::function<void(const E&)>>(list[i].handler);
      (*fn)(event);
    }
    if (--depth_ == 0 && dirty_) Compact();
  }

  // Ends every subscription of `owner`.
  void Unsubscribe(const void* owner);

  template <class E>
  std::size_t SubscriberCount() const {
    auto it = lists_.find(typeid(E));
    if (it == lists_.end()) return 0;
    std::size_t n = 0;
    for (const Entry& e : it->second) n += e.handler ? 1 : 0;
    return n;
  }

 private:
  struct Entry {
    const void* owner;
    std::shared_ptr<void> handler;  // null once unsubscribed
  };
  void Compact();

  std::unordered_map<std::type_index, std::vector<Entry>> lists_;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
