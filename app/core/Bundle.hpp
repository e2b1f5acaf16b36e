#pragma once
#include <any>
#include <map>
#include <stdexcept>
#include <string>

namespace app::library {

// The payload of a message: values of any kind under string keys.
class Bundle {
 public:
  // Stores `value` under `key` (replacing what was there) and returns this
  // bundle, so a sender can build and pass it in one expression.
  template <typename T>
  Bundle& Set(const std::string& key, T value) {
    _data[key] = std::move(value);
    return *this;
  }

  // The value under `key`; throws std::out_of_range when absent and
  // std::bad_any_cast when it holds another type. Both reach the sender.
  template <typename T>
  T Get(const std::string& key) const {
    auto it = _data.find(key);
    if (it == _data.end()) throw std::out_of_range("Bundle has no key '" + key + "'");
    return std::any_cast<T>(it->second);
  }

  // The value under `key`, or nullptr when absent; throws std::bad_any_cast
  // when it holds another type.
  template <typename T>
  const T* Find(const std::string& key) const {
    auto it = _data.find(key);
    if (it == _data.end()) return nullptr;
    if (it->second.type() != typeid(T)) throw std::bad_any_cast();
    return std::any_cast<T>(&it->second);
  }

  bool Contains(const std::string& key) const { return _data.count(key) != 0; }
  bool empty() const { return _data.empty(); }

 private:
  std::map<std::string, std::any> _data;
};

}  // namespace app::library
