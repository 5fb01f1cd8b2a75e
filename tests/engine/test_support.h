#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/audio.h"
#include "platform/engine/scene.h"
#include "platform/engine/services.h"

namespace engine::testing {

using Log = std::vector<std::string>;

// Logs every hook as "<label>.<Hook>" and runs an optional action after logging it, so a test
// can make a hook do something (destroy, hide, spawn) at exactly that point of the life cycle.
class Recorder : public BehaviourOf<Recorder> {
 public:
  Log* log = nullptr;
  std::string label;  // defaults to the object's name
  std::map<std::string, std::function<void()>> on;

  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnTouchDown(const Touch& t) override {
    lastTouch = t;
    Note("TouchDown");
  }
  void OnTouchDrag(const Touch& t) override {
    lastTouch = t;
    Note("TouchDrag");
  }
  void OnTouchUp(const Touch& t) override {
    lastTouch = t;
    Note("TouchUp");
  }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

  Touch lastTouch;

 private:
  void Note(const std::string& hook) {
    if (log) log->push_back((label.empty() ? gameObject()->name() : label) + "." + hook);
    if (auto it = on.find(hook); it != on.end() && it->second) it->second();
  }
};

// Set up before attaching: on a live object the first hooks run inside AddComponent.
inline Recorder& AddRecorder(GameObject& object, Log& log, std::string label = {}) {
  auto r = std::make_unique<Recorder>();
  r->log = &log;
  r->label = std::move(label);
  return static_cast<Recorder&>(object.AddComponent(std::move(r)));
}

// A scene with test services; most engine tests build a small tree in it.
class SceneTest : public ::testing::Test {
 protected:
  Audio audio;
  Services services = [this] {
    Services s;
    s.audio = &audio;
    return s;
  }();
  Scene scene{services};
  Log log;

  GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
    return scene.CreateObject(name, parent);
  }
  GameObject& MakeRecorded(const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = Make(name, parent);
    AddRecorder(o, log);
    return o;
  }
  // The log since the last call.
  Log Take() { return std::exchange(log, {}); }
};

}  // namespace engine::testing
