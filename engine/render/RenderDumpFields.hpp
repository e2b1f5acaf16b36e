#pragma once

namespace engine {

// Adds the renderer's fields to automation dumps: "sprite" (the sprite's
// name) and "color" (RGBA 0..1) of sprite, mesh, sector and text renderers.
// Safe to call more than once.
void InstallRenderDumpFields();

}  // namespace engine
