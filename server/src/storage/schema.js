'use strict';
// Tables of both back ends. {ID}, {BIG} and {REAL} become each dialect's types.

const TABLES = [
  `CREATE TABLE IF NOT EXISTS players (
    player_id TEXT PRIMARY KEY,
    token_hash TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    country_code TEXT NOT NULL,
    created_at {BIG} NOT NULL,
    updated_at {BIG} NOT NULL,
    app_version INTEGER NOT NULL DEFAULT 0,
    platform INTEGER NOT NULL DEFAULT 0,
    operating_system TEXT NOT NULL DEFAULT '',
    device_model TEXT NOT NULL DEFAULT '',
    pack TEXT NOT NULL DEFAULT '',
    coin {BIG} NOT NULL DEFAULT 0,
    gem {BIG} NOT NULL DEFAULT 0,
    stat_json TEXT NOT NULL DEFAULT '{}',
    item_json TEXT NOT NULL DEFAULT '{}',
    gold INTEGER NOT NULL DEFAULT 0,
    silver INTEGER NOT NULL DEFAULT 0,
    bronze INTEGER NOT NULL DEFAULT 0,
    best_distance INTEGER NOT NULL DEFAULT 0,
    best_time {REAL} NOT NULL DEFAULT 0,
    cup_score {BIG} NOT NULL DEFAULT 0,
    cup_at {BIG} NOT NULL DEFAULT 0,
    adv_score {BIG} NOT NULL DEFAULT 0,
    adv_at {BIG} NOT NULL DEFAULT 0,
    daily_gold INTEGER NOT NULL DEFAULT 0,
    daily_silver INTEGER NOT NULL DEFAULT 0,
    daily_bronze INTEGER NOT NULL DEFAULT 0,
    daily_score {BIG} NOT NULL DEFAULT 0,
    daily_at {BIG} NOT NULL DEFAULT 0
  )`,
  `CREATE INDEX IF NOT EXISTS players_cup ON players (cup_score DESC, cup_at, player_id)`,
  `CREATE INDEX IF NOT EXISTS players_cup_country ON players (country_code, cup_score DESC, cup_at, player_id)`,
  `CREATE INDEX IF NOT EXISTS players_adv ON players (adv_score DESC, adv_at, player_id)`,
  `CREATE INDEX IF NOT EXISTS players_adv_country ON players (country_code, adv_score DESC, adv_at, player_id)`,
  `CREATE INDEX IF NOT EXISTS players_daily ON players (daily_score DESC, daily_at, player_id)`,
  `CREATE INDEX IF NOT EXISTS players_daily_country ON players (country_code, daily_score DESC, daily_at, player_id)`,
  `CREATE TABLE IF NOT EXISTS cups (
    cup_id INTEGER PRIMARY KEY,
    map_hash TEXT NOT NULL,
    map_version INTEGER NOT NULL,
    time_expired {BIG} NOT NULL,
    settled INTEGER NOT NULL DEFAULT 0
  )`,
  `CREATE INDEX IF NOT EXISTS cups_unsettled ON cups (settled, time_expired)`,
  `CREATE TABLE IF NOT EXISTS daily_results (
    cup_id INTEGER NOT NULL,
    map_version INTEGER NOT NULL,
    player_id TEXT NOT NULL,
    country_code TEXT NOT NULL,
    run_id TEXT NOT NULL,
    score {BIG} NOT NULL,
    time_play {REAL} NOT NULL,
    distance {REAL} NOT NULL,
    state INTEGER NOT NULL,
    car_id INTEGER NOT NULL,
    playing_data TEXT NOT NULL,
    achieved_at {BIG} NOT NULL,
    PRIMARY KEY (cup_id, map_version, player_id)
  )`,
  `CREATE INDEX IF NOT EXISTS daily_results_rank ON daily_results (cup_id, map_version, score DESC, achieved_at, player_id)`,
  `CREATE INDEX IF NOT EXISTS daily_results_country ON daily_results (cup_id, map_version, country_code, score DESC, achieved_at, player_id)`,
  // Run ids are the client's: one player's id never blocks another's run.
  `CREATE TABLE IF NOT EXISTS booked_runs (
    player_id TEXT NOT NULL,
    run_id TEXT NOT NULL,
    cup_id INTEGER NOT NULL,
    booked_at {BIG} NOT NULL,
    PRIMARY KEY (player_id, run_id)
  )`,
  `CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)`,
  `CREATE TABLE IF NOT EXISTS log_coin (
    id {ID}, player_id TEXT NOT NULL, created_at {BIG} NOT NULL,
    mode INTEGER NOT NULL, level INTEGER NOT NULL, type INTEGER NOT NULL, value {BIG} NOT NULL,
    where_tag TEXT NOT NULL, detail TEXT
  )`,
  `CREATE INDEX IF NOT EXISTS log_coin_player ON log_coin (player_id, created_at)`,
  `CREATE TABLE IF NOT EXISTS log_play_event (
    id {ID}, player_id TEXT NOT NULL, created_at {BIG} NOT NULL,
    mode INTEGER NOT NULL, state INTEGER NOT NULL, map_id INTEGER NOT NULL, round_id INTEGER NOT NULL,
    car_id INTEGER NOT NULL, pos_die INTEGER NOT NULL, time_play {BIG} NOT NULL, reason TEXT NOT NULL
  )`,
  `CREATE INDEX IF NOT EXISTS log_play_event_player ON log_play_event (player_id, created_at)`,
  `CREATE TABLE IF NOT EXISTS log_ui_event (
    id {ID}, player_id TEXT NOT NULL, created_at {BIG} NOT NULL,
    scene_id INTEGER NOT NULL, view_id INTEGER NOT NULL, ui_id INTEGER NOT NULL, des TEXT,
    mode INTEGER NOT NULL, level INTEGER NOT NULL
  )`,
  `CREATE INDEX IF NOT EXISTS log_ui_event_player ON log_ui_event (player_id, created_at)`,
  `CREATE TABLE IF NOT EXISTS log_ads_event (
    id {ID}, player_id TEXT NOT NULL, created_at {BIG} NOT NULL,
    type INTEGER NOT NULL, complete INTEGER NOT NULL, is_inter_in_rewarded INTEGER NOT NULL,
    where_tag TEXT NOT NULL, mode INTEGER NOT NULL, level INTEGER NOT NULL
  )`,
  `CREATE INDEX IF NOT EXISTS log_ads_event_player ON log_ads_event (player_id, created_at)`,
  `CREATE TABLE IF NOT EXISTS log_playing_data (
    id {ID}, player_id TEXT NOT NULL, created_at {BIG} NOT NULL,
    mode INTEGER NOT NULL, level INTEGER NOT NULL, map_version INTEGER NOT NULL, playing_data TEXT NOT NULL
  )`,
  `CREATE INDEX IF NOT EXISTS log_playing_data_level ON log_playing_data (mode, level, map_version, created_at)`,
  `CREATE TABLE IF NOT EXISTS log_game_data (
    id {ID}, player_id TEXT NOT NULL, created_at {BIG} NOT NULL, map_data TEXT, car_data TEXT
  )`,
  `CREATE TABLE IF NOT EXISTS push_tokens (player_id TEXT PRIMARY KEY, token TEXT NOT NULL, updated_at {BIG} NOT NULL)`,
  `CREATE TABLE IF NOT EXISTS analytics_events (
    id {ID}, received_at {BIG} NOT NULL, kind TEXT NOT NULL, name TEXT NOT NULL,
    event_time {BIG}, install_id TEXT, params TEXT
  )`,
  `CREATE INDEX IF NOT EXISTS analytics_events_name ON analytics_events (name, received_at)`,
];

function tablesFor(dialect) {
  const types =
    dialect === 'pg'
      ? { ID: 'BIGSERIAL PRIMARY KEY', BIG: 'BIGINT', REAL: 'DOUBLE PRECISION' }
      : { ID: 'INTEGER PRIMARY KEY', BIG: 'INTEGER', REAL: 'REAL' };
  return TABLES.map((sql) => sql.replace(/\{(ID|BIG|REAL)\}/g, (_, k) => types[k]));
}

module.exports = { tablesFor };
