/*
 * Translates between WebSocket text frames and SocketIoPacket values. Parsing strips one header
 * field after another from the front of the view, so the optional parts must be tried in wire
 * order; what remains becomes data, and the JSON in it is not checked here.
 */
#include "platform/net/SocketIoPacket.h"

#include <cctype>

// For example, 42/chat,7["hi"] gives MESSAGE, EVENT, nsp /chat, ackId 7 and data ["hi"]. On false,
// out may be partly filled.
bool SocketIoPacket::Parse(std::string_view text, SocketIoPacket& out) {
  out = SocketIoPacket{};
  if (text.empty() || text[0] < '0' || text[0] > '6') return false;
  out.engineType = text[0];
  text.remove_prefix(1);
  if (out.engineType != MESSAGE) {
    out.data = std::string(text);
    return true;
  }
  if (text.empty() || text[0] < '0' || text[0] > '6') return false;
  out.sioType = text[0] - '0';
  text.remove_prefix(1);
  if (out.sioType == BINARY_EVENT || out.sioType == BINARY_ACK) {
    size_t dash = text.find('-');
    if (dash == std::string_view::npos) return false;
    text.remove_prefix(dash + 1);
  }
  if (!text.empty() && text[0] == '/') {
    size_t comma = text.find(',');
    out.nsp = std::string(text.substr(0, comma));
    text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
  }
  size_t digits = 0;
  while (digits < text.size() && digits < 18 && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  if (digits > 0) {
    // The 18-digit cap keeps the value inside int64_t, so stoll cannot throw for overflow.
    out.ackId = std::stoll(std::string(text.substr(0, digits)));
    text.remove_prefix(digits);
  }
  out.data = std::string(text);
  return true;
}

std::string SocketIoPacket::EncodeEvent(const std::string& event, const Json& args, int64_t ackId) {
  Json array = Json::array();
  array.push_back(event);
  if (args.is_array())
    for (const Json& arg : args) array.push_back(arg);
  std::string text = "42";
  if (ackId >= 0) text += std::to_string(ackId);
  text += DumpJson(array);
  return text;
}
