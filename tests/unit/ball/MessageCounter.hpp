/*
 * Adds itself as a listener when built and removes itself when destroyed, so where a test declares
 * it decides which broadcasts count.
 */
#pragma once
#include <string>
#include <utility>

#include "app/core/Messenger.hpp"

namespace test {

// Counts the broadcasts of one message while it lives.
class MessageCounter {
 public:
  explicit MessageCounter(std::string name) : name_(std::move(name)) {
    app::library::Messenger::AddListener(name_, this, &MessageCounter::Count);
  }
  ~MessageCounter() { app::library::Messenger::RemoveListener(name_, this, &MessageCounter::Count); }
  // Listeners are registered by address, and a copy would remove one that was not added.
  MessageCounter(const MessageCounter&) = delete;
  MessageCounter& operator=(const MessageCounter&) = delete;

  int count = 0;

 private:
  void Count() { ++count; }
  std::string name_;
};

}  // namespace test
