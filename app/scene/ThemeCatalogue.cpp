/*
 * Holds the fixed list of ball and coin themes behind one accessor. Two helpers turn a folder name
 * into a filled ThemeContent, and the list is made from their results on the first call. The
 * pickers keep the address of this shared object, so it has to live as long as they do.
 */
#include "app/scene/ThemeCatalogue.hpp"

#include "app/localisation/Term.hpp"

namespace app {
namespace {

// The folder name serves both as the theme's Name and as part of its art paths, so renaming it
// changes both. For "lava" the ball picture becomes "themes/ball/lava/ball.svg", and the other
// pictures sit in the same folder under fixed file names.
ThemeContent Ball(const std::string& folder, const char* nameKey, PurchaseName type, BallType group, bool dark) {
  const std::string root = "themes/ball/" + folder + "/";
  ThemeContent theme;
  theme.Name = folder;
  theme.BallSprite = root + "ball.svg";
  theme.BallBack = root + "ball_back.svg";
  theme.TextPanel = root + "text_panel.svg";
  theme.ShadowImage = root + "shadow.svg";
  theme.PiecesImage = root + "pieces_back.svg";
  theme.PiecesImageForward = root + "pieces_forward.svg";
  theme.PiecesImage_3 = root + "pieces_3.svg";
  theme.BackgroundSprite = root + "background.svg";
  theme.SettingsImage = root + "small.svg";
  theme.NameKey = nameKey;
  theme.Type = type;
  theme.StateType = group;
  theme.DarkTheme = dark;
  return theme;
}

// Fills in only what a coin uses: one picture, such as "themes/coin/star/coin.svg", and the keys
// of its two faces in the order given. The ball pictures and DarkTheme keep their defaults.
ThemeContent Coin(const std::string& folder, const char* nameKey, PurchaseName type, const char* face,
                  const char* otherFace) {
  ThemeContent theme;
  theme.FaceKeys = {face, otherFace};
  theme.Name = folder;
  theme.SettingsImage = "themes/coin/" + folder + "/coin.svg";
  theme.NameKey = nameKey;
  theme.Type = type;
  theme.StateType = BallType::Coin;
  return theme;
}

}  // namespace

const ThemesSetup& ThemeCatalogue() {
  using P = PurchaseName;
  using G = BallType;
  // Being a local static, the catalogue is built once and returned by reference, so its address
  // does not change between calls.
  static const ThemesSetup catalogue({
      Ball("regular", Term("theme_ball_regular"), P::Ball_Regular, G::First, false),
      Ball("cooper", Term("theme_ball_cooper"), P::Ball_Cooper, G::First, false),
      Ball("lava", Term("theme_ball_lava"), P::Ball_Lava, G::First, true),
      Ball("soil", Term("theme_ball_soil"), P::Ball_Soil, G::Second, false),
      Ball("tree", Term("theme_ball_tree"), P::Ball_Tree, G::Second, false),
      Ball("ice", Term("theme_ball_ice"), P::Ball_Ice, G::Second, false),
      Ball("cabbage", Term("theme_ball_cabbage"), P::Ball_Cabbage, G::Third, false),
      Ball("honey", Term("theme_ball_honey"), P::Ball_Honey, G::Third, false),
      Ball("fluffy", Term("theme_ball_fluffy"), P::Ball_Fluffy, G::Third, false),
      Ball("bobbles", Term("theme_ball_bobbles"), P::Ball_Bobbles, G::Third, false),
      Coin("brevanto", Term("theme_coin_brevanto"), P::Coin_Brevanto, Term("coin_face_one"), Term("coin_face_sun")),
      Coin("star", Term("theme_coin_star"), P::Coin_Star, Term("coin_face_star"), Term("coin_face_moon")),
      Coin("pirate", Term("theme_coin_pirate"), P::Coin_Pirate, Term("coin_face_skull"), Term("coin_face_anchor")),
      Coin("crown", Term("theme_coin_crown"), P::Coin_Crown, Term("coin_face_crown"), Term("coin_face_orb")),
  });
  return catalogue;
}

}  // namespace app
