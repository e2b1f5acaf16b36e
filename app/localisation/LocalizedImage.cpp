/*
 * Picks the picture whose locale string equals the current locale key and puts it on the object's
 * image, with its own size; without a match the first picture is used.
 */
#include "app/localisation/LocalizedImage.hpp"

#include "app/core/Context.hpp"
#include "app/localisation/LocaleHelper.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {

void LocalizedImage::UpdateSprite() {
  auto* image = gameObject()->GetComponent<engine::Image>();
  if (!image || _imageDatas.empty()) return;
  const LocaleHelper* locale = Context::LocaleHelper();
  const std::string current = locale ? locale->GetCurrentLocaleKey() : std::string();
  for (const LocalizedImageData& data : _imageDatas) {
    if (data.LocaleString() != current) continue;
    image->SetSprite(data.Sprite());
    // Only a match resizes, and only on an object laid out by a RectTransform.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) rect->SetSizeDelta(data._nativeSize);
    return;
  }
  image->SetSprite(_imageDatas.front().Sprite());  // the scene's size stays
}

}  // namespace app
