'use strict';
// Every message the game sends, by its name on the wire, with the fields of its body. A name
// missing here is not a message of the game and is dropped.
const { T } = require('./schema');

const I32 = 2147483647;
const BIG = Number.MAX_SAFE_INTEGER;
const id = (def) => T.int(-I32, I32, def);
const count = (def) => T.int(0, I32, def);
const text = (max, def) => T.str(max, def);
// The player id of a body is read only to notice a client that claims somebody else's.
const playerId = T.str(64, undefined);
const LOG_TAG = /^[A-Za-z0-9_.:\- ]*$/;

const StatData = {
  numFlip: count(0),
  airTime: T.float(0, 1e9, 0),
  totalBestDistance: T.int(0, 9999999, 0),
  totalBestTimePlay: T.float(0, 1e7, 0),
  totalDistance: T.long(0, BIG, 0),
  goldMedal: T.int(0, 99999, 0),
  silverMedal: T.int(0, 99999, 0),
  bronzeMedal: T.int(0, 99999, 0),
};

const ItemData = {
  boosterSpeed: count(0),
  boosterJump: count(0),
  boosterFuel: count(0),
};

const PlayerInfo = {
  playerId,
  name: T.name(undefined),
  appVersion: id(0),
  platform: id(0),
  operatingSystem: text(128, ''),
  deviceModel: text(128, ''),
  pack: text(128, ''),
  coin: T.long(0, BIG, 0),
  gem: T.long(0, BIG, 0),
  statData: T.obj(StatData),
  itemData: T.obj(ItemData),
  // Where a client keeps its session credentials and locale, if it sends them inside the card.
  accessToken: text(512, undefined),
  locale: text(35, undefined),
  countryCode: text(16, undefined),
};

// Packed samples: "x,y;r" per sample, "|" between samples, whole numbers only.
const SAMPLES = /^(?:-?\d{1,10},-?\d{1,10};-?\d{1,10}(?:\|-?\d{1,10},-?\d{1,10};-?\d{1,10})*)?$/;
const ACTIONS = /^(?:\d{1,3};-?\d{1,9};-?\d{1,9}(?:\|\d{1,3};-?\d{1,9};-?\d{1,9})*)?$/;

function playingDataSpec(limits) {
  const max = limits.maxPlayingDataBytes;
  return T.obj(
    {
      r: T.int(1, 1000, 5),
      dt: T.float(0, 1e6, 0),
      tp: T.float(0, 1e6, 0),
      st: T.int(0, 4, 0),
      pi: text(64, ''),
      n: text(64, ''),
      cc: text(16, ''),
      chi: id(0),
      mi: id(0),
      mv: id(0),
      ci: id(0),
      si: id(0),
      dst: T.float(-1e7, 1e7, 0),
      data: T.str(max, '', { pattern: SAMPLES }),
      actionData: T.str(16384, '', { pattern: ACTIONS }),
    },
    { acceptJsonText: true, maxTextBytes: max + 20000 },
  );
}

function buildCatalogue(limits) {
  const PlayingData = playingDataSpec(limits);
  return {
    CS_INIT_SESSION: {
      playerInfo: T.obj(PlayerInfo),
      accessToken: text(512, undefined),
      locale: text(35, undefined),
    },
    CS_UPDATE_INFO: { playerInfo: T.required(T.obj(PlayerInfo)) },
    CS_GET_RANK: {
      playerId,
      area: T.int(0, 1, 0),
      type: T.int(0, 2, 0),
      mapId: id(-1),
      numTop: T.int(-1, 10000, -1),
      numNearby: T.int(-1, 10000, -1),
    },
    CS_GET_RANK_FINISH_DAILY_CUP: { playerId, cupId: T.required(id()), numTop: T.int(-1, 10000, 3) },
    CS_GET_LIST_DAILY_CUP: { playerId },
    CS_GET_PLAYING_DATA_DAILY_CUP: { playerId, cupId: T.required(id()), mapVersion: id(0) },
    CS_FINISH_DAILY_CUP: {
      playerId,
      cupId: T.required(id()),
      mapVersion: id(0),
      playingData: T.required(PlayingData),
      runId: T.str(64, undefined, { pattern: /^[A-Za-z0-9_.:\-]{1,64}$/ }),
    },
    CS_GET_PLAYING_DATA: { playerId, mode: T.int(0, 2, 0), mapId: id(0), mapVersion: id(0) },
    CS_GET_TEXT_NOTIFY: {},
    CS_LOG_COIN: {
      playerId,
      mode: id(0),
      level: id(0),
      type: T.int(0, 1, 0),
      value: T.long(-BIG, BIG, 0),
      where: T.str(64, '', { pattern: LOG_TAG }),
      detail: T.str(128, undefined, { pattern: LOG_TAG }),
    },
    CS_LOG_PLAY_EVENT2: {
      playerId,
      mode: id(0),
      state: T.int(0, 1, 0),
      mapId: id(0),
      roundId: id(1),
      carId: id(0),
      posDie: id(0),
      timePlay: T.long(0, BIG, 0),
      reason: T.str(32, '', { pattern: LOG_TAG }),
    },
    CS_LOG_UI_EVENT2: {
      playerId,
      sceneId: id(0),
      viewId: id(0),
      uiId: id(0),
      des: text(256, undefined),
      mode: id(0),
      level: id(0),
    },
    CS_LOG_ADS_EVENT2: {
      playerId,
      type: T.int(0, 1, 0),
      complete: T.bool(false),
      isInterInRewarded: T.bool(false),
      where: T.str(64, '', { pattern: LOG_TAG }),
      mode: id(0),
      level: id(0),
    },
    CS_LOG_PLAYING_DATA2: { playerId, mode: id(0), level: id(0), playingData: T.required(PlayingData) },
    CS_LOG_GAME_DATA: { playerId, mapData: T.json(16384), carData: T.json(16384) },
    CS_PUSH_NOTIFICATION_TOKEN: { token: text(4096, '') },
  };
}

module.exports = { buildCatalogue };
