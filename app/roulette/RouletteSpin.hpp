#pragma once

namespace engine {
class Random;
}

namespace app {

// Where a spin stops and which sector that is. The wheel turns clockwise to
// a negative end angle; the pointer stands at 270° (below the centre).
class RouletteSpin {
 public:
  // Sector borders the pointer keeps away from, in degrees, so a winner
  // never sits on a line where the eye could read either neighbour.
  static constexpr float kBorderMargin = 2.0f;

  // The sector under the pointer when the wheel stands at `endAngle`, for a
  // wheel of `count` equal sectors, sector i spanning i·360/count to
  // (i + 1)·360/count counter-clockwise. On a border it gives the sector that
  // begins there. Angles the spin never produces (positive, or a local angle
  // of exactly 360) are wrapped into the turn instead of leaving 0…count−1.
  // -1 when there are no sectors.
  static int CalculateWinnerId(float endAngle, int count);

  // The local wheel angle that stands under the pointer at `endAngle`.
  static float AngleUnderPointer(float endAngle);

  // An end angle of `turns` whole clockwise turns plus less than one more
  // (from −360·(turns+1) to −360·turns), chosen so that every sector wins
  // equally often and the pointer stops at least kBorderMargin inside its
  // sector: the winner is drawn first, then a point inside it.
  static float DrawEndAngle(engine::Random& random, int count, int turns);
};

}  // namespace app
