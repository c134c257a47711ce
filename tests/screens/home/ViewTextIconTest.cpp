/*
 * Checks that setting a text moves the icon beside it. The expected x fits 20 plus 20 per
 * character, held between 40 and 180, while y is kept and z goes back to 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../platform/EngineFixture.h"
#include "platform/ui/Text.h"
#include "screens/home/ViewTextIcon.h"

namespace {
using ViewTextIconTest = EngineTest;

TEST_F(ViewTextIconTest, TheIconStandsAfterTheTextByItsLengthInCharacters) {
  GameObject* o = GameObject::Create("ViewTextIcon");
  auto* view = o->AddComponent<ViewTextIcon>();
  view->text = o->AddComponent<Text>();
  view->icon = GameObject::Create("Icon", o);
  view->icon->transform().localPosition = {0, 7, 3};
  struct Case {
    std::string text;
    float x;
  };
  // Three characters give 20 + 3 * 20 = 80; twelve would give 260 but stop at 180, and the empty
  // text stays at 40.
  for (const Case& c : std::vector<Case>{{"", 40}, {"5", 40}, {"100", 80}, {"1.000", 120}, {"123456789012", 180},
                                         {"\xC3\xA9\xC3\xA9", 60}}) {  // two characters in four bytes
    SCOPED_TRACE(c.text);
    view->SetText(c.text);
    EXPECT_EQ(view->text->text, c.text);
    EXPECT_FLOAT_EQ(view->icon->transform().localPosition.x, c.x);
    EXPECT_FLOAT_EQ(view->icon->transform().localPosition.y, 7.0f);
    EXPECT_FLOAT_EQ(view->icon->transform().localPosition.z, 0.0f);
  }
}
}  // namespace
