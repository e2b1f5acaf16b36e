#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {
class GameObject;
}  // namespace engine

namespace app {

// What fills a list whose items come in several kinds of view: how many
// items, which kind each is, and how to show item `position` in a view of
// its kind. Both typed lists take it, so one adapter can feed either.
class TypedListAdapter {
 public:
  virtual ~TypedListAdapter() = default;
  virtual int GetItemsCount() = 0;
  virtual int GetViewTypeNumber(int position) = 0;
  virtual void SetupView(int position, int type, engine::GameObject* itemObject) = 0;
  // The view that showed item `position` went back to its pool (a list that
  // recycles views calls it); it is inactive and may show another item later.
  virtual void RecycleView(int /*position*/, int /*type*/, engine::GameObject* /*itemObject*/) {}

  // Item `position`'s view type when the list has a template for it (one of
  // `templates`); otherwise none, with a log line naming `list`, and the
  // item is not shown.
  std::optional<int> TemplatedViewType(int position, std::size_t templates, std::string_view list);
};

}  // namespace app
