/*
 * Walks through the table of map styles and checks that the pictures, ground texture and race tune
 * it names exist, so a typo in the table fails here and not as a blank map in a race. A second
 * test covers ids outside the table.
 */
#include "maps/MapStyles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Resources.h"
#include "platform/audio/ClipLibrary.h"

namespace {

// Styles name their pictures without an extension, so either format counts.
bool PictureExists(const std::string& path) { return Resources::Exists(path + ".svg") || Resources::Exists(path + ".png"); }

// Every style names pictures the game ships, and the race music is one of the three race tunes.
TEST(MapStylesTest, EveryStyleHasItsPicturesAndARaceTune) {
  const std::set<int> raceMusic = {3, 13, 14};
  std::set<int> used;
  for (int id = 0; id < MapStyles::COUNT; ++id) {
    SCOPED_TRACE("map style " + std::to_string(id));
    const MapStyles::Style& style = MapStyles::ForMap(id);
    EXPECT_EQ(static_cast<int>(style.mapId), id);
    EXPECT_EQ(style.ground, "Sprites/Map/Ground_" + std::to_string(id));
    for (const std::string& picture : {style.ground, style.edge, style.background[0], style.background[1], style.background[2]})
      EXPECT_TRUE(PictureExists(picture)) << picture;
    for (const std::string& picture : style.scenery) EXPECT_TRUE(PictureExists(picture)) << picture;
    EXPECT_EQ(style.terain.fill, ShapeFill::TEXTURE);
    EXPECT_EQ(style.terain.texture, style.ground);
    EXPECT_TRUE(raceMusic.count(style.music));
    EXPECT_TRUE(ClipLibrary::Recipe(style.musicName) != nullptr) << style.musicName;
    // Gathering the tunes lets the check after the loop require that all three are used, not
    // merely that no other one appears.
    used.insert(style.music);
  }
  EXPECT_EQ(used, raceMusic);
  EXPECT_EQ(MapStyles::TerainStyles().size(), static_cast<size_t>(MapStyles::COUNT));
}

TEST(MapStylesTest, AnUnknownIdGetsTheCountrySide) {
  // Comparing addresses proves that the fallback is the table's own entry and not an equal copy.
  EXPECT_EQ(&MapStyles::ForMap(42), &MapStyles::ForMap(MapId::COUNTRY_SIDE));
  EXPECT_EQ(&MapStyles::ForMap(-1), &MapStyles::ForMap(MapId::COUNTRY_SIDE));
}

}  // namespace
