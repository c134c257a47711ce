/*
 * Fixes the strings that tie a message class to its wire format. A class's ATTRIBUTE points at one
 * of them, ConnectionManager keys its registry by them, and an incoming envelope finds its class
 * by an exact match on the text. Changing a string therefore changes the protocol, while renaming
 * a constant affects the source alone.
 */
#pragma once

// The names of the server messages as they travel on the wire. Four log names end in "2" on the
// wire, unlike their constants.
namespace MessageName {
inline constexpr const char* CS_INIT_SESSION = "CS_INIT_SESSION";
inline constexpr const char* SC_INIT_SESSION = "SC_INIT_SESSION";
inline constexpr const char* CS_UPDATE_INFO = "CS_UPDATE_INFO";
inline constexpr const char* CS_GET_RANK = "CS_GET_RANK";
inline constexpr const char* SC_GET_RANK = "SC_GET_RANK";
inline constexpr const char* CS_GET_RANK_FINISH_DAILY_CUP = "CS_GET_RANK_FINISH_DAILY_CUP";
inline constexpr const char* SC_GET_RANK_FINISH_DAILY_CUP = "SC_GET_RANK_FINISH_DAILY_CUP";
inline constexpr const char* CS_GET_LIST_DAILY_CUP = "CS_GET_LIST_DAILY_CUP";
inline constexpr const char* SC_GET_LIST_DAILY_CUP = "SC_GET_LIST_DAILY_CUP";
inline constexpr const char* CS_GET_PLAYING_DATA_DAILY_CUP = "CS_GET_PLAYING_DATA_DAILY_CUP";
inline constexpr const char* SC_GET_PLAYING_DATA_DAILY_CUP = "SC_GET_PLAYING_DATA_DAILY_CUP";
inline constexpr const char* CS_FINISH_DAILY_CUP = "CS_FINISH_DAILY_CUP";
inline constexpr const char* SC_FINISH_DAILY_CUP = "SC_FINISH_DAILY_CUP";
inline constexpr const char* CS_GET_PLAYING_DATA = "CS_GET_PLAYING_DATA";
inline constexpr const char* SC_GET_PLAYING_DATA = "SC_GET_PLAYING_DATA";
inline constexpr const char* CS_GET_TEXT_NOTIFY = "CS_GET_TEXT_NOTIFY";
inline constexpr const char* SC_GET_TEXT_NOTIFY = "SC_GET_TEXT_NOTIFY";
inline constexpr const char* CS_LOG_COIN = "CS_LOG_COIN";
// The registry and the envelope carry CS_LOG_PLAY_EVENT2 here, so search logs for the value and
// not for the constant. Compare these with a std::string, as IsDurable does; == between two const
// char pointers compares addresses, not text.
inline constexpr const char* CS_LOG_PLAY_EVENT = "CS_LOG_PLAY_EVENT2";
inline constexpr const char* CS_LOG_UI_EVENT = "CS_LOG_UI_EVENT2";
inline constexpr const char* CS_LOG_ADS_EVENT = "CS_LOG_ADS_EVENT2";
inline constexpr const char* CS_LOG_PLAYING_DATA = "CS_LOG_PLAYING_DATA2";
inline constexpr const char* CS_LOG_GAME_DATA = "CS_LOG_GAME_DATA";
inline constexpr const char* CS_PUSH_NOTIFICATION_TOKEN = "CS_PUSH_NOTIFICATION_TOKEN";
}  // namespace MessageName
