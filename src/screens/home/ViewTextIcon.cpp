/*
 * Sets a text and moves its icon to the x listed for that many characters.
 */
#include "screens/home/ViewTextIcon.h"

#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace {
// Characters, not bytes: continuation bytes of UTF-8 do not count.
size_t CharacterCount(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

void ViewTextIcon::SetText(const std::string& str) {
  if (text) text->text = str;
  if (!icon || iconPosXs.empty()) return;
  const size_t n = CharacterCount(str);
  // Three characters use entry 2. Zero is handled apart because n - 1 would wrap around; long
  // texts keep the last entry.
  const size_t index = n == 0 ? 0 : std::min(n - 1, iconPosXs.size() - 1);
  Vector3& at = icon->transform().localPosition;
  at = {iconPosXs[index], at.y, 0.0f};
}
