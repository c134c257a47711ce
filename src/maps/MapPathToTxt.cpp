/*
 * Wraps the map text conversion for authoring: export fills the record and its text from a piece,
 * import builds a new piece from the text.
 */
#include "maps/MapPathToTxt.h"

#include "core/AppUtils.h"
#include "maps/MapPath.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"

bool MapPathToTxt::Export() {
  MapPath* piece = mapPathIn.Get();
  if (piece == nullptr) return false;
  data = MapPathToTxtData::ExportMap(*piece);
  dataStr = data.ToText();
  return true;
}

MapPath* MapPathToTxt::Import(GameObject* parent) {
  GameObject* base = Resources::Instantiate(mapPathBaseTemplate, parent);
  if (base == nullptr) return nullptr;  // Resources logged it
  auto* piece = base->GetComponent<MapPath>();
  if (piece == nullptr) {
    AppUtils::LogError("MapPathToTxt: '" + mapPathBaseTemplate + "' has no MapPath");
    GameObject::DestroyImmediate(base);
    return nullptr;
  }
  // A failed import can leave terrain and objects already built under base, so the whole copy is
  // destroyed rather than returned half filled.
  if (!MapPathToTxtData::ImportMap(*piece, dataStr)) {
    GameObject::DestroyImmediate(base);
    return nullptr;
  }
  return piece;
}
