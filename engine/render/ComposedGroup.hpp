#pragma once
#include <cstdint>

#include "engine/render/ComposedLayers.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

// Put on an object whose subtree's pictures keep their places among
// themselves (a stack of art that floats as one): in the software path the
// renderer draws them as one composed picture that follows this object's
// transform, made again only when a member changes by other means (its art,
// colour, own placement, a member shown or gone). A target with a GPU draws
// the members as they are. The members must come one after another in the
// draw order; where something else sorts between them, or a member is drawn
// in a way the picture cannot hold, they are drawn one by one.
class ComposedGroup : public Component {
 public:
  ComposedLayers& layers() { return layers_; }
  // Times the members were composed afresh since start.
  std::uint64_t compositions() const { return layers_.compositions(); }

 protected:
  // A group switched off lets its picture go at once.
  void OnDisable() override { layers_.Forget(); }

 private:
  ComposedLayers layers_;
};

}  // namespace engine
