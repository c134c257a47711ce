#pragma once
#include <string>

#include "maps/MapPathToTxtData.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"

class GameObject;
class MapPath;

// Authoring holder that converts map pieces: exports a built piece to map text, or imports map
// text into a fresh copy of an empty base piece.
class MapPathToTxt : public Behaviour {
 public:
  Handle<MapPath> mapPathIn;        // piece to export
  MapPathToTxtData data;            // the last exported record
  std::string dataStr;              // its text, or the text to import
  std::string mapPathBaseTemplate;  // resource path of the empty base piece to import into

  // Exports mapPathIn into data and dataStr; false when there is no piece.
  bool Export();
  // Builds mapPathBaseTemplate under parent and imports dataStr into it. The new piece, or null
  // (logged) when the template is missing, has no MapPath or the text does not import; a piece
  // that failed to import is destroyed.
  MapPath* Import(GameObject* parent = nullptr);
};
