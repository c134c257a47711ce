#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Json.h"

// One Engine.IO 4 packet as it travels in a WebSocket text frame, with the Socket.IO 5 packet
// inside when it is a message: <engine type>[<sio type>[<#att>-][<nsp>,][<ack id>][JSON]].
struct SocketIoPacket {
  enum EngineType : char { OPEN = '0', CLOSE = '1', PING = '2', PONG = '3', MESSAGE = '4', UPGRADE = '5', NOOP = '6' };
  enum SioType : int { NONE = -1, CONNECT = 0, DISCONNECT = 1, EVENT = 2, ACK = 3, CONNECT_ERROR = 4,
                       BINARY_EVENT = 5, BINARY_ACK = 6 };

  char engineType = NOOP;
  int sioType = NONE;
  std::string nsp = "/";
  int64_t ackId = -1;  // -1: none
  std::string data;    // the JSON text after the header (the open packet's JSON for OPEN)

  // False for text that is no packet of these protocols.
  static bool Parse(std::string_view text, SocketIoPacket& out);
  // 42["event", ...args] or 42<ackId>[...]; args is a JSON array.
  static std::string EncodeEvent(const std::string& event, const Json& args, int64_t ackId = -1);
};
