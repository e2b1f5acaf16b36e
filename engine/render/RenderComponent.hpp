#pragma once
#include "engine/render/RenderQueue.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

class Renderer;

// A component that draws something: each drawn frame the renderer asks every
// active, enabled one in the scene for its items.
class RenderComponent : public Component {
 public:
  int sortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int layer) { sortingLayer_ = layer; }
  int orderInLayer() const { return orderInLayer_; }
  void SetOrderInLayer(int order) { orderInLayer_ = order; }

  virtual void Collect(Renderer& renderer) = 0;

 protected:
  // The key for an item at world depth `z`.
  SortKey KeyAt(float z) const { return {sortingLayer_, orderInLayer_, z}; }

 private:
  int sortingLayer_ = 0;
  int orderInLayer_ = 0;
};

}  // namespace engine
