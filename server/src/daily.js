'use strict';
// The daily-cup schedule: cup k opens at epoch + k periods and stays open openMinutes; its map
// is the pool's map k (rotating), with name, kind and required car from the config's cycles.
// The cup id is k. The stored map version goes up whenever the map of a cup changes.
const fs = require('fs');
const crypto = require('crypto');
const { timeScore, distanceScore } = require('./storage/store');

const TYPE_TIME = 0;
const TYPE_DISTANCE = 1;
// What a recorded run can be: the game samples every r physics steps of 0.02 s, and keeps
// recording through the game-over pause; no car covers more than 100 m/s.
const STEP_SECONDS = 0.02;
const AFTER_END_SECONDS = 15;
const MAX_CM_PER_SECOND = 10000;
const MAX_RISE_CM_PER_SECOND = 20000;

// Why a finished run cannot be what it claims, or undefined when it can. Catches a client that
// writes a better time or distance into a run than its samples show.
function implausible(pd, mapDistance) {
  const samples = pd.data ? pd.data.split('|') : [];
  if (samples.length < 2) return 'no samples';
  const recorded = samples.length * pd.r * STEP_SECONDS;
  // After a revive the recording starts again at the checkpoint, so the play time may exceed
  // the recorded time, but never fall short of it.
  if (pd.tp < pd.dt - 1) return 'a play time shorter than the recording';
  if (pd.dt > recorded + 1 || recorded > pd.dt + AFTER_END_SECONDS) return 'the times do not match the samples';
  const perSample = pd.r * STEP_SECONDS;
  let x = 0;
  let maxX = -Infinity;
  for (let i = 0; i < samples.length; ++i) {
    const comma = samples[i].indexOf(',');
    const dx = Number(samples[i].slice(0, comma));
    const dy = Number(samples[i].slice(comma + 1, samples[i].indexOf(';')));
    if (i > 0 && (Math.abs(dx) > MAX_CM_PER_SECOND * perSample || Math.abs(dy) > MAX_RISE_CM_PER_SECOND * perSample)) {
      return 'the car moves faster than any car';
    }
    x += dx;
    maxX = Math.max(maxX, x);
  }
  if (pd.dst > maxX / 100 + 5) return 'the distance is beyond the samples';
  if (pd.st === 1 && mapDistance > 0 && maxX / 100 < mapDistance * 0.9) return 'a finish short of the finish';
  return undefined;
}

// A finish that arrives a little after the window (a run ended at the bell, a client that was
// offline for a moment) still counts.
const FINISH_GRACE_MS = 15 * 60 * 1000;

function cycle(list, k, fallback) {
  if (!Array.isArray(list) || list.length === 0) return fallback;
  return list[((k % list.length) + list.length) % list.length];
}

// How far a run got: a finish is the whole map, wherever the car came to rest past the gate, so
// finishers of a distance cup are told apart by their time and not by a metre of coasting.
function reachedDistance(pd, mapDistance) {
  return pd.st === 1 && mapDistance > 0 ? mapDistance : pd.dst;
}

// Where a run places on its cup: bigger is better.
function runScore(type, pd, mapDistance = 0) {
  if (type === TYPE_TIME) return pd.st === 1 && pd.tp > 0 ? timeScore(pd.tp) : undefined;
  const d = reachedDistance(pd, mapDistance);
  return d > 0 ? distanceScore(d, pd.tp) : undefined;
}

function loadPool(file) {
  const pool = JSON.parse(fs.readFileSync(file, 'utf8'));
  if (!Array.isArray(pool.maps) || pool.maps.length === 0) throw new Error(`${file}: no daily maps`);
  return pool.maps.map((m, i) => {
    if (typeof m.data !== 'string' || m.data.length === 0) throw new Error(`${file}: map ${i} has no map text`);
    const runs = [];
    for (const text of m.runs || []) {
      try {
        runs.push(typeof text === 'string' ? JSON.parse(text) : text);
      } catch {
        // a broken seeded run is left out; the pool still serves
      }
    }
    return {
      index: i,
      distance: Number.isFinite(m.distance) ? m.distance : 0,
      mapId: Number.isInteger(m.mapId) ? m.mapId : 0,
      difficult: typeof m.difficult === 'string' ? m.difficult : '',
      data: m.data,
      hash: crypto.createHash('sha256').update(m.data).digest('hex'),
      runs,
    };
  });
}

class DailyCups {
  constructor(config, store) {
    const c = config.dailyCup;
    this.c = c;
    this.store = store;
    this.epoch = Date.parse(c.epoch);
    if (!Number.isFinite(this.epoch)) throw new Error(`dailyCup.epoch is not a date: ${c.epoch}`);
    this.period = Math.max(1, c.periodMinutes) * 60000;
    this.open = Math.max(1, Math.min(c.openMinutes, c.periodMinutes)) * 60000;
    this.pool = loadPool(c.pool);
    this.versions = new Map(); // cup id -> { version, until }
  }

  indexAt(now) {
    return Math.floor((now - this.epoch) / this.period);
  }

  // The schedule's facts of cup k, without its stored version.
  plan(k) {
    const map = cycle(this.pool, k);
    const timeStart = this.epoch + k * this.period;
    return {
      id: k,
      map,
      name: cycle(this.c.names, k, `Daily Cup ${k}`),
      difficult: map.difficult,
      mapId: map.mapId,
      type: cycle(this.c.types, k, TYPE_TIME),
      carRequired: cycle(this.c.carRequired, k, -1),
      timeStart,
      timeExpired: timeStart + this.open - 1,
      timeNextCup: timeStart + this.period,
    };
  }

  // The cups a client may ask about now: the listed ones.
  listed(now) {
    const k = this.indexAt(now);
    const out = [];
    for (let i = k - this.c.listPast; i <= k + this.c.listAhead; ++i) out.push(i);
    return out;
  }

  async version(plan, now) {
    const cached = this.versions.get(plan.id);
    if (cached && cached.until > now && cached.hash === plan.map.hash) return cached.version;
    const row = await this.store.ensureCup({ cupId: plan.id, mapHash: plan.map.hash, timeExpired: plan.timeExpired });
    const version = Number(row.map_version);
    this.versions.set(plan.id, { version, hash: plan.map.hash, until: now + 5000 });
    if (this.versions.size > 64) this.versions.delete(this.versions.keys().next().value);
    return version;
  }

  // A listed cup with its map version, or undefined.
  async cup(cupId, now) {
    if (!this.listed(now).includes(cupId)) return undefined;
    const plan = this.plan(cupId);
    return { ...plan, mapVersion: await this.version(plan, now) };
  }

  async list(now) {
    const out = [];
    for (const k of this.listed(now)) {
      const cup = await this.cup(k, now);
      out.push({
        id: cup.id,
        name: cup.name,
        difficult: cup.difficult,
        mapId: cup.mapId,
        mapVersion: cup.mapVersion,
        type: cup.type,
        carRequired: cup.carRequired,
        numPlayer: await this.store.cupPlayerCount(cup.id, cup.mapVersion),
        timeStart: cup.timeStart,
        timeExpired: cup.timeExpired,
        timeNextCup: cup.timeNextCup,
        data: cup.map.data,
      });
    }
    return out;
  }

  acceptsFinish(cup, now) {
    return now >= cup.timeStart && now <= cup.timeExpired + FINISH_GRACE_MS;
  }

  // Runs for a race on the cup: other players' best runs around the target score, topped up
  // with the pool's seeded runs nearest to it while the cup has few players.
  async runsFor(cup, playerId, n) {
    if (n <= 0) return [];
    const mine = await this.store.dailyResult(cup.id, cup.mapVersion, playerId);
    const target = mine ? Number(mine.score) : await this.store.dailyMedianScore(cup.id, cup.mapVersion);
    const runs = [];
    // The same recording twice would be two ghosts driving inside each other.
    const seen = new Set();
    const add = (run) => {
      if (seen.has(run.data)) return;
      seen.add(run.data);
      runs.push(run);
    };
    if (target !== undefined) {
      for (const row of await this.store.dailyRunsNear(cup.id, cup.mapVersion, playerId, target, n)) {
        try {
          add(JSON.parse(row.playing_data));
        } catch {
          // stored runs were checked when booked; a broken one is skipped
        }
      }
    }
    if (runs.length < n && this.c.seededTopUp !== false) {
      const seeded = cup.map.runs.map((run) => ({ run, score: runScore(cup.type, run, cup.map.distance) ?? 0 }));
      // With no field yet, the middle of the seeded field.
      const scores = seeded.map((s) => s.score).sort((a, b) => a - b);
      const around = target ?? scores[Math.floor(scores.length / 2)] ?? 0;
      seeded.sort((a, b) => Math.abs(a.score - around) - Math.abs(b.score - around));
      for (const s of seeded) {
        if (runs.length >= n) break;
        add(s.run);
      }
    }
    // Runs carry the cup they are raced on.
    return runs.map((run) => ({ ...run, mi: cup.id, mv: cup.mapVersion }));
  }

  // Hands out the medals of every closed cup not settled yet.
  async settle(now) {
    const done = [];
    for (const row of await this.store.unsettledCups(now)) {
      const podium = await this.store.settleCup(Number(row.cup_id), Number(row.map_version), now);
      if (podium.length) done.push({ cupId: Number(row.cup_id), podium });
    }
    return done;
  }
}

module.exports = { DailyCups, runScore, reachedDistance, implausible, TYPE_TIME, TYPE_DISTANCE, FINISH_GRACE_MS };
