'use strict';
// What the game server keeps, over either back end. Every query is a prepared statement with
// bound values; the only text put into SQL are the fixed column names of the boards below.

const BOARDS = {
  // world and country boards over the players table
  cup: { score: 'cup_score', at: 'cup_at' },
  adventure: { score: 'adv_score', at: 'adv_at' },
  daily: { score: 'daily_score', at: 'daily_at' },
};

const PLAYER_ROW = `player_id, name, country_code, gold, silver, bronze, best_distance, best_time,
  daily_gold, daily_silver, daily_bronze`;
const RESULT_ROW = `r.player_id, p.name, r.country_code, r.score, r.time_play, r.distance, r.state, r.car_id, r.achieved_at`;

// Medal counts, one board score: gold first, then silver, then bronze (each below 100000).
function medalScore(gold, silver, bronze) {
  return gold * 1e10 + silver * 1e5 + bronze;
}

// Further is better; for the same distance, less time.
function distanceScore(distance, time) {
  const d = Math.max(0, Math.min(9999999, Math.floor(distance)));
  if (d === 0) return 0;
  const tenths = Math.max(0, Math.min(99999999, Math.round(time * 10)));
  return d * 1e8 + (99999999 - tenths);
}

// Quicker is better.
function timeScore(time) {
  return 1e12 - Math.max(0, Math.min(999999999999, Math.round(time * 1000)));
}

class Store {
  constructor(driver) {
    this.db = driver;
  }

  init() {
    return this.db.init();
  }

  close() {
    return this.db.close();
  }

  // ---- players ----

  findPlayerByTokenHash(tokenHash) {
    return this.db.get('SELECT * FROM players WHERE token_hash = ?', [tokenHash]);
  }

  getPlayer(playerId) {
    return this.db.get('SELECT * FROM players WHERE player_id = ?', [playerId]);
  }

  async createPlayer({ playerId, tokenHash, name, countryCode, now }) {
    const r = await this.db.run(
      `INSERT INTO players (player_id, token_hash, name, country_code, created_at, updated_at, cup_at, adv_at, daily_at)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING`,
      [playerId, tokenHash, name, countryCode, now, now, now, now, now],
    );
    return r.changes === 1;
  }

  // The card a client sends: device, money, boosters and the statistics the boards rank.
  async updatePlayerInfo(player, info, now) {
    const stat = info.statData || {};
    const gold = stat.goldMedal ?? player.gold;
    const silver = stat.silverMedal ?? player.silver;
    const bronze = stat.bronzeMedal ?? player.bronze;
    const distance = stat.totalBestDistance ?? player.best_distance;
    const time = stat.totalBestTimePlay ?? player.best_time;
    const cupScore = medalScore(gold, silver, bronze);
    const advScore = distanceScore(distance, time);
    await this.db.run(
      `UPDATE players SET updated_at = ?, name = ?, app_version = ?, platform = ?, operating_system = ?,
         device_model = ?, pack = ?, coin = ?, gem = ?, stat_json = ?, item_json = ?,
         gold = ?, silver = ?, bronze = ?, best_distance = ?, best_time = ?,
         cup_at = CASE WHEN cup_score = ? THEN cup_at ELSE ? END, cup_score = ?,
         adv_at = CASE WHEN adv_score = ? THEN adv_at ELSE ? END, adv_score = ?
       WHERE player_id = ?`,
      [
        now,
        info.name ?? player.name,
        info.appVersion ?? player.app_version,
        info.platform ?? player.platform,
        info.operatingSystem ?? player.operating_system,
        info.deviceModel ?? player.device_model,
        info.pack ?? player.pack,
        info.coin ?? player.coin,
        info.gem ?? player.gem,
        info.statData ? JSON.stringify(info.statData) : player.stat_json,
        info.itemData ? JSON.stringify(info.itemData) : player.item_json,
        gold,
        silver,
        bronze,
        distance,
        time,
        cupScore,
        now,
        cupScore,
        advScore,
        now,
        advScore,
        player.player_id,
      ],
    );
  }

  // ---- boards over the players table ----

  async playerBoard(kind, { countryCode, playerId, numTop, numNearby }) {
    const b = BOARDS[kind];
    const area = countryCode === undefined ? '' : 'country_code = ? AND';
    const areaArgs = countryCode === undefined ? [] : [countryCode];
    const order = `${b.score} DESC, ${b.at} ASC, player_id ASC`;
    const top = await this.db.all(
      `SELECT ${PLAYER_ROW}, ${b.score} AS score FROM players WHERE ${area} 1 = 1 ORDER BY ${order} LIMIT ?`,
      [...areaArgs, numTop],
    );
    const me = playerId
      ? await this.db.get(`SELECT ${PLAYER_ROW}, ${b.score} AS score FROM players WHERE player_id = ?`, [
          playerId,
        ])
      : undefined;
    const board = {
      top,
      me,
      better: (score) => this.db.get(`SELECT COUNT(*) AS n FROM players WHERE ${area} ${b.score} > ?`, [...areaArgs, score]),
      above: (score, k) =>
        this.db.all(
          `SELECT ${PLAYER_ROW}, ${b.score} AS score FROM players WHERE ${area} ${b.score} > ?
           ORDER BY ${b.score} ASC, ${b.at} DESC, player_id DESC LIMIT ?`,
          [...areaArgs, score, k],
        ),
      below: (score, k) =>
        this.db.all(
          `SELECT ${PLAYER_ROW}, ${b.score} AS score FROM players WHERE ${area} ${b.score} <= ? AND player_id <> ?
           ORDER BY ${order} LIMIT ?`,
          [...areaArgs, score, playerId, k],
        ),
    };
    return rankBoard(board, numNearby, me && (countryCode === undefined || me.country_code === countryCode));
  }

  // ---- daily cups ----

  // The cup as the schedule has it today; a changed map raises its version.
  async ensureCup({ cupId, mapHash, timeExpired }) {
    await this.db.run(
      `INSERT INTO cups (cup_id, map_hash, map_version, time_expired) VALUES (?, ?, 1, ?) ON CONFLICT DO NOTHING`,
      [cupId, mapHash, timeExpired],
    );
    await this.db.run(
      `UPDATE cups SET map_hash = ?, map_version = map_version + 1, settled = 0 WHERE cup_id = ? AND map_hash <> ?`,
      [mapHash, cupId, mapHash],
    );
    return this.db.get('SELECT cup_id, map_version, settled FROM cups WHERE cup_id = ?', [cupId]);
  }

  getCup(cupId) {
    return this.db.get('SELECT cup_id, map_version, settled, time_expired FROM cups WHERE cup_id = ?', [cupId]);
  }

  async cupPlayerCount(cupId, mapVersion) {
    const r = await this.db.get('SELECT COUNT(*) AS n FROM daily_results WHERE cup_id = ? AND map_version = ?', [
      cupId,
      mapVersion,
    ]);
    return Number(r.n);
  }

  // Books a finished run. The best result per player stays; a run id the player already booked
  // changes nothing. The best is written before the id, so a crash in between books it again, to the
  // same effect, when the client sends the run once more.
  async bookDailyRun(run) {
    const seen = await this.db.get('SELECT run_id FROM booked_runs WHERE player_id = ? AND run_id = ?', [run.playerId, run.runId]);
    if (seen) return { booked: false };
    await this.db.run(
      `INSERT INTO daily_results (cup_id, map_version, player_id, country_code, run_id, score, time_play, distance,
         state, car_id, playing_data, achieved_at)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
       ON CONFLICT (cup_id, map_version, player_id) DO UPDATE SET
         run_id = excluded.run_id, score = excluded.score, time_play = excluded.time_play,
         distance = excluded.distance, state = excluded.state, car_id = excluded.car_id,
         playing_data = excluded.playing_data, achieved_at = excluded.achieved_at, country_code = excluded.country_code
       WHERE excluded.score > daily_results.score`,
      [
        run.cupId,
        run.mapVersion,
        run.playerId,
        run.countryCode,
        run.runId,
        run.score,
        run.timePlay,
        run.distance,
        run.state,
        run.carId,
        run.playingData,
        run.now,
      ],
    );
    const r = await this.db.run(
      'INSERT INTO booked_runs (run_id, player_id, cup_id, booked_at) VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING',
      [run.runId, run.playerId, run.cupId, run.now],
    );
    return { booked: r.changes === 1 };
  }

  async dailyBoard(cupId, mapVersion, { countryCode, playerId, numTop, numNearby }) {
    const area = countryCode === undefined ? '' : 'r.country_code = ? AND';
    const where = `r.cup_id = ? AND r.map_version = ? AND ${area}`;
    const args = countryCode === undefined ? [cupId, mapVersion] : [cupId, mapVersion, countryCode];
    const from = 'daily_results r JOIN players p ON p.player_id = r.player_id';
    const order = 'r.score DESC, r.achieved_at ASC, r.player_id ASC';
    const top = await this.db.all(`SELECT ${RESULT_ROW} FROM ${from} WHERE ${where} 1 = 1 ORDER BY ${order} LIMIT ?`, [
      ...args,
      numTop,
    ]);
    const me = playerId
      ? await this.db.get(`SELECT ${RESULT_ROW} FROM ${from} WHERE ${where} r.player_id = ?`, [...args, playerId])
      : undefined;
    const board = {
      top,
      me,
      better: (score) => this.db.get(`SELECT COUNT(*) AS n FROM daily_results r WHERE ${where} r.score > ?`, [...args, score]),
      above: (score, k) =>
        this.db.all(
          `SELECT ${RESULT_ROW} FROM ${from} WHERE ${where} r.score > ?
           ORDER BY r.score ASC, r.achieved_at DESC, r.player_id DESC LIMIT ?`,
          [...args, score, k],
        ),
      below: (score, k) =>
        this.db.all(`SELECT ${RESULT_ROW} FROM ${from} WHERE ${where} r.score <= ? AND r.player_id <> ? ORDER BY ${order} LIMIT ?`, [
          ...args,
          score,
          playerId,
          k,
        ]),
    };
    return rankBoard(board, numNearby, Boolean(me));
  }

  // Runs of other players around a score: the nearest better ones and the nearest others.
  async dailyRunsNear(cupId, mapVersion, playerId, score, n) {
    const cols = 'player_id, score, playing_data';
    const better = await this.db.all(
      `SELECT ${cols} FROM daily_results WHERE cup_id = ? AND map_version = ? AND score > ? AND player_id <> ?
       ORDER BY score ASC LIMIT ?`,
      [cupId, mapVersion, score, playerId, n],
    );
    const worse = await this.db.all(
      `SELECT ${cols} FROM daily_results WHERE cup_id = ? AND map_version = ? AND score <= ? AND player_id <> ?
       ORDER BY score DESC LIMIT ?`,
      [cupId, mapVersion, score, playerId, n],
    );
    // Alternate a better and a worse run, so the field is close on both sides.
    const out = [];
    for (let i = 0; out.length < n && (i < better.length || i < worse.length); ++i) {
      if (i < better.length) out.push(better[i]);
      if (out.length < n && i < worse.length) out.push(worse[i]);
    }
    return out;
  }

  // The score in the middle of a cup's field, for a player without a result yet.
  async dailyMedianScore(cupId, mapVersion) {
    const count = await this.cupPlayerCount(cupId, mapVersion);
    if (count === 0) return undefined;
    const row = await this.db.get(
      `SELECT score FROM daily_results WHERE cup_id = ? AND map_version = ? ORDER BY score DESC LIMIT 1 OFFSET ?`,
      [cupId, mapVersion, Math.floor(count / 2)],
    );
    return row ? Number(row.score) : undefined;
  }

  async dailyResult(cupId, mapVersion, playerId) {
    return this.db.get('SELECT score FROM daily_results WHERE cup_id = ? AND map_version = ? AND player_id = ?', [
      cupId,
      mapVersion,
      playerId,
    ]);
  }

  // Cups whose window closed and whose medals are not handed out yet.
  unsettledCups(now) {
    return this.db.all('SELECT cup_id, map_version FROM cups WHERE settled = 0 AND time_expired < ? ORDER BY cup_id', [now]);
  }

  // Hands the closed cup's gold, silver and bronze to its first three, once, even with several
  // server processes racing to do it.
  async settleCup(cupId, mapVersion, now) {
    return this.db.transaction(async (tx) => {
      const claimed = await tx.run('UPDATE cups SET settled = 1 WHERE cup_id = ? AND settled = 0', [cupId]);
      if (claimed.changes !== 1) return [];
      const podium = await tx.all(
        `SELECT player_id FROM daily_results WHERE cup_id = ? AND map_version = ?
         ORDER BY score DESC, achieved_at ASC, player_id ASC LIMIT 3`,
        [cupId, mapVersion],
      );
      const columns = ['daily_gold', 'daily_silver', 'daily_bronze'];
      for (let i = 0; i < podium.length; ++i) {
        const c = columns[i];
        await tx.run(`UPDATE players SET ${c} = ${c} + 1 WHERE player_id = ?`, [podium[i].player_id]);
        const p = await tx.get('SELECT daily_gold, daily_silver, daily_bronze, daily_score FROM players WHERE player_id = ?', [
          podium[i].player_id,
        ]);
        const score = medalScore(p.daily_gold, p.daily_silver, p.daily_bronze);
        await tx.run('UPDATE players SET daily_score = ?, daily_at = ? WHERE player_id = ?', [score, now, podium[i].player_id]);
      }
      return podium.map((r) => r.player_id);
    });
  }

  // ---- recorded cup runs, settings, logs ----

  recentCupRuns(mode, level, mapVersion, n) {
    return this.db.all(
      `SELECT player_id, playing_data FROM log_playing_data WHERE mode = ? AND level = ? AND map_version = ?
       ORDER BY created_at DESC LIMIT ?`,
      [mode, level, mapVersion, n],
    );
  }

  async getSetting(key) {
    const r = await this.db.get('SELECT value FROM settings WHERE key = ?', [key]);
    return r ? r.value : undefined;
  }

  setSetting(key, value) {
    return this.db.run(
      'INSERT INTO settings (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value',
      [key, value],
    );
  }

  logCoin(p, b, now) {
    return this.db.run(
      'INSERT INTO log_coin (player_id, created_at, mode, level, type, value, where_tag, detail) VALUES (?, ?, ?, ?, ?, ?, ?, ?)',
      [p, now, b.mode, b.level, b.type, b.value, b.where, b.detail ?? null],
    );
  }

  logPlayEvent(p, b, now) {
    return this.db.run(
      `INSERT INTO log_play_event (player_id, created_at, mode, state, map_id, round_id, car_id, pos_die, time_play, reason)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      [p, now, b.mode, b.state, b.mapId, b.roundId, b.carId, b.posDie, b.timePlay, b.reason],
    );
  }

  logUiEvent(p, b, now) {
    return this.db.run(
      `INSERT INTO log_ui_event (player_id, created_at, scene_id, view_id, ui_id, des, mode, level)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
      [p, now, b.sceneId, b.viewId, b.uiId, b.des ?? null, b.mode, b.level],
    );
  }

  logAdsEvent(p, b, now) {
    return this.db.run(
      `INSERT INTO log_ads_event (player_id, created_at, type, complete, is_inter_in_rewarded, where_tag, mode, level)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
      [p, now, b.type, b.complete ? 1 : 0, b.isInterInRewarded ? 1 : 0, b.where, b.mode, b.level],
    );
  }

  logPlayingData(p, b, playingDataText, now) {
    return this.db.run(
      `INSERT INTO log_playing_data (player_id, created_at, mode, level, map_version, playing_data) VALUES (?, ?, ?, ?, ?, ?)`,
      [p, now, b.mode, b.level, b.playingData.mv, playingDataText],
    );
  }

  logGameData(p, b, now) {
    return this.db.run('INSERT INTO log_game_data (player_id, created_at, map_data, car_data) VALUES (?, ?, ?, ?)', [
      p,
      now,
      b.mapData ? JSON.stringify(b.mapData) : null,
      b.carData ? JSON.stringify(b.carData) : null,
    ]);
  }

  savePushToken(p, token, now) {
    return this.db.run(
      `INSERT INTO push_tokens (player_id, token, updated_at) VALUES (?, ?, ?)
       ON CONFLICT (player_id) DO UPDATE SET token = excluded.token, updated_at = excluded.updated_at`,
      [p, token, now],
    );
  }

  async insertAnalytics(events, now) {
    return this.db.transaction(async (tx) => {
      for (const e of events) {
        await tx.run(
          'INSERT INTO analytics_events (received_at, kind, name, event_time, install_id, params) VALUES (?, ?, ?, ?, ?, ?)',
          [now, e.kind, e.name, e.time ?? null, e.installId ?? null, e.params ? JSON.stringify(e.params) : null],
        );
      }
    });
  }

  // For tests and operators: rows of one log table by player.
  logRows(table, playerId) {
    const allowed = ['log_coin', 'log_play_event', 'log_ui_event', 'log_ads_event', 'log_playing_data', 'log_game_data'];
    if (!allowed.includes(table)) throw new Error(`no log table ${table}`);
    return this.db.all(`SELECT * FROM ${table} WHERE player_id = ? ORDER BY id`, [playerId]);
  }
}

// Ranks with ties shared: a row's rank is one more than the number of strictly better rows.
// Rows of equal score are listed by who got there first.
async function rankBoard(board, numNearby, meRanked) {
  const withRanks = (rows, firstRank, firstPosition) => {
    let rank = firstRank;
    let previous;
    return rows.map((row, i) => {
      const score = Number(row.score);
      if (i > 0 && score !== previous) rank = firstPosition + i;
      previous = score;
      return { ...row, rank };
    });
  };
  const listTop = withRanks(board.top, 1, 1);
  if (!meRanked) return { listTop, listNearby: [], myRank: board.me ? { ...board.me, rank: -1 } : undefined };
  const myScore = Number(board.me.score);
  const better = Number((await board.better(myScore)).n);
  const me = { ...board.me, rank: better + 1 };
  let listNearby = [];
  if (numNearby > 0) {
    const half = Math.floor((numNearby - 1) / 2);
    const above = (await board.above(myScore, half)).reverse();
    const below = await board.below(myScore, numNearby - 1 - above.length);
    let aboveRanked = [];
    if (above.length > 0) {
      const firstRank = Number((await board.better(Number(above[0].score))).n) + 1;
      aboveRanked = withRanks(above, firstRank, better - above.length + 1);
    }
    const belowRanked = below.map((row) => ({ ...row }));
    let rank = me.rank;
    let previous = myScore;
    belowRanked.forEach((row, i) => {
      const score = Number(row.score);
      if (score !== previous) rank = better + 2 + i;
      previous = score;
      row.rank = rank;
    });
    listNearby = [...aboveRanked, me, ...belowRanked];
  }
  return { listTop, listNearby, myRank: me };
}

module.exports = { Store, medalScore, distanceScore, timeScore, rankBoard };
