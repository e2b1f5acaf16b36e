// The floor the app's start-up and rest are measured against: a bare SDL
// program with nothing of the engine in it. It opens a window (on whatever
// video driver SDL_VIDEODRIVER names), presents one frame of the given size
// through SDL's software renderer, then either ends ("present") or waits for
// events until the window is closed ("wait").
//   floor_bare_sdl present|wait [WIDTH HEIGHT]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2 || (std::strcmp(argv[1], "present") != 0 && std::strcmp(argv[1], "wait") != 0)) {
    std::fprintf(stderr, "usage: %s present|wait [WIDTH HEIGHT]\n", argv[0]);
    return 2;
  }
  const bool wait = std::strcmp(argv[1], "wait") == 0;
  const int width = argc > 3 ? std::atoi(argv[2]) : 1080;
  const int height = argc > 3 ? std::atoi(argv[3]) : 1920;
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    std::fprintf(stderr, "a size from 1 to 16384 pixels, please\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "no window to draw in: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 40, 40, 80, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  if (wait) {
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
      if (event.type == SDL_QUIT) break;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_RenderPresent(renderer);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
