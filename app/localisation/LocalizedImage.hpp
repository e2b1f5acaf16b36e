#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector2.hpp"
#include "engine/scene/Component.hpp"

namespace app {

// A picture for one locale of the app's text tables.
struct LocalizedImageData {
  std::string _localeString;
  std::string _sprite;          // asset path of the art
  engine::Vector2 _nativeSize;  // the art's own size in canvas units
  const std::string& LocaleString() const { return _localeString; }
  const std::string& Sprite() const { return _sprite; }
};

// Shows, on the image of its object, the picture of the current locale; the
// first record is the fallback.
class LocalizedImage : public engine::Component {
 public:
  explicit LocalizedImage(std::vector<LocalizedImageData> imageDatas = {}) : _imageDatas(std::move(imageDatas)) {}
  void UpdateSprite();

 protected:
  void Start() override { UpdateSprite(); }

 private:
  std::vector<LocalizedImageData> _imageDatas;
};

}  // namespace app
