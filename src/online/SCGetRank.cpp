/*
 * Keeps the latest successful ranking per area, type and map as JSON text, and rebuilds a message
 * from it on request.
 */
#include "online/SCGetRank.h"

#include "platform/storage/SecurePrefs.h"

void SCGetRank::Execute() {
  if (!IsSuccess()) return;
  SecurePrefs::SetString(CacheKey(area, type, mapId), DumpJson(Body()));
}

std::string SCGetRank::CacheKey(int area, int type, int mapId) {
  return std::string(PREF_SC_GET_RANK) + std::to_string(area) + "_" + std::to_string(type) + "_" +
         std::to_string(mapId);
}

std::shared_ptr<SCGetRank> SCGetRank::GetRank(int area, int type, int mapId) {
  const std::string text = SecurePrefs::GetString(CacheKey(area, type, mapId));
  if (text.empty()) return nullptr;
  Json json;
  // Text that is not a JSON object counts as nothing stored, so callers have a single null check.
  if (!ParseJson(text, json) || !json.is_object()) return nullptr;
  auto reply = std::make_shared<SCGetRank>();
  if (!reply->ReadBody(json, nullptr)) return nullptr;
  return reply;
}
