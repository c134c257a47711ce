'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { startServer, connect, packedRun } = require('./helpers');

const DAY = 86400000;
const EPOCH = Date.parse('2026-01-01T00:00:00Z');

// A pool of two maps with three seeded runs each, and a clock the test moves.
function fixturePool(dir, mapText = '{"mapId":2,"listTerain":[]}') {
  const run = (tp, name) => JSON.stringify(packedRun({ tp, dt: tp, pi: `Seed_${name}`, n: name, cc: 'de' }));
  const file = path.join(dir, 'pool.json');
  fs.writeFileSync(file, JSON.stringify({
    maps: [
      { mapId: 2, difficult: 'Easy', data: mapText, runs: [run(30, 'Quick'), run(45, 'Middle'), run(90, 'Slow')] },
      { mapId: 5, difficult: 'Hard', data: '{"mapId":5,"listTerain":[]}', runs: [run(60, 'Only')] },
    ],
  }));
  return file;
}

async function fixtureServer(t, { mapText, types = [0] } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'dunehop-pool-'));
  const clock = { now: EPOCH + 10 * DAY + 3600000 }; // an hour into cup 10
  const srv = await startServer({
    clock: () => clock.now,
    dailyCup: { pool: fixturePool(dir, mapText), types, carRequired: [-1, 3] },
  });
  t.after(async () => {
    await srv.close();
    fs.rmSync(dir, { recursive: true, force: true });
  });
  return { srv, clock, dir };
}

async function player(srv, name) {
  const c = connect(srv.url);
  const s = await c.session();
  if (name) c.send('CS_UPDATE_INFO', { playerInfo: { name } });
  return { c, s };
}

const finish = (c, body) => c.request('CS_FINISH_DAILY_CUP', { cupId: 10, mapVersion: 1, ...body }, 'SC_FINISH_DAILY_CUP');

test('the schedule: one cup a day, its window, its map and its required car', async (t) => {
  const { srv } = await fixtureServer(t);
  const { c } = await player(srv);
  t.after(() => c.close());
  const { listDailyCupInfo: list } = await c.request('CS_GET_LIST_DAILY_CUP', {}, 'SC_GET_LIST_DAILY_CUP');
  assert.deepEqual(list.map((x) => x.id), [9, 10, 11]);
  const today = list[1];
  assert.equal(today.timeStart, EPOCH + 10 * DAY);
  assert.equal(today.timeExpired, EPOCH + 11 * DAY - 1);
  assert.equal(today.timeNextCup, EPOCH + 11 * DAY);
  assert.deepEqual([today.mapId, today.difficult, today.carRequired, today.type, today.mapVersion], [2, 'Easy', -1, 0, 1]);
  assert.deepEqual([list[0].mapId, list[0].difficult, list[0].carRequired], [5, 'Hard', 3]);
});

test('a finished run is booked once per run id; the best per player counts', async (t) => {
  const { srv } = await fixtureServer(t);
  const { c, s } = await player(srv);
  t.after(() => c.close());
  const first = await finish(c, { runId: 'run-a', playingData: packedRun({ tp: 50 }) });
  assert.equal(first.status, 0);
  assert.equal(first.msg, 'booked');
  assert.equal(first.runId, 'run-a');
  assert.equal(first.myRank.rank, 1);
  assert.equal(first.myRank.totalBestTimePlay, 50);

  const cases = [
    // [what, run id, time, message, best time after]
    ['the same run again (a resend after a lost reply)', 'run-a', 50, 'already booked', 50],
    ['the same id with other content changes nothing', 'run-a', 20, 'already booked', 50],
    ['a slower run is booked but keeps the best', 'run-b', 70, 'booked', 50],
    ['a quicker run replaces the best', 'run-c', 42.5, 'booked', 42.5],
  ];
  for (const [what, runId, tp, msg, best] of cases) {
    const r = await finish(c, { runId, playingData: packedRun({ tp }) });
    assert.equal(r.status, 0, what);
    assert.equal(r.msg, msg, what);
    assert.equal(r.myRank.totalBestTimePlay, best, what);
  }
  // Run ids are per player: another player's run with the same id is its own.
  const other = await player(srv);
  t.after(() => other.c.close());
  assert.equal((await finish(other.c, { runId: 'run-a', playingData: packedRun({ tp: 44 }) })).msg, 'booked');
  const list = await c.request('CS_GET_LIST_DAILY_CUP', {}, 'SC_GET_LIST_DAILY_CUP');
  assert.equal(list.listDailyCupInfo[1].numPlayer, 2);
  // Without a run id the content names the run: sending it twice books it once.
  const content = packedRun({ tp: 41 });
  assert.equal((await finish(c, { playingData: content })).msg, 'booked');
  assert.equal((await finish(c, { playingData: content })).msg, 'already booked');
  // What is stored is the session player's run on this cup.
  const r = await c.request('CS_GET_PLAYING_DATA', { mode: 2, mapId: 10, mapVersion: 1 }, 'SC_GET_PLAYING_DATA');
  assert.ok(r.listPlayingData.every((run) => run.pi !== s.playerId), 'own runs are not handed back');
});

test('runs that cannot count are refused with a reason, and the reply still ranks', async (t) => {
  const { srv, clock } = await fixtureServer(t);
  const { c } = await player(srv);
  t.after(() => c.close());
  const cases = [
    ['no such cup', { cupId: 400, runId: 'x1', playingData: packedRun() }, 1],
    ['old map version', { mapVersion: 2, runId: 'x2', playingData: packedRun() }, 2],
    ['tomorrow\'s cup', { cupId: 11, runId: 'x3', playingData: packedRun() }, 3],
    ['yesterday\'s cup, long closed', { cupId: 9, runId: 'x4', playingData: packedRun() }, 3],
    ['a crash on a time cup', { runId: 'x5', playingData: packedRun({ st: 2 }) }, 4],
  ];
  for (const [what, body, status] of cases) {
    const r = await finish(c, body);
    assert.equal(r.status, status, what);
    assert.ok(Array.isArray(r.listTop), what);
  }
  // A finish moments after the bell still counts.
  clock.now = EPOCH + 11 * DAY + 60000;
  const late = await finish(c, { runId: 'late', playingData: packedRun() });
  assert.equal(late.status, 0);
  assert.equal(late.msg, 'booked');
});

test('a run whose numbers its samples do not bear out is refused', async (t) => {
  const { srv } = await fixtureServer(t);
  const { c } = await player(srv);
  t.after(() => c.close());
  const honest = packedRun({ tp: 40 });
  const cases = [
    ['a time written smaller than the race', { ...honest, tp: 12, dt: 12 }],
    ['a play time shorter than the recording', { ...honest, tp: 30 }],
    ['samples cut to the claimed time but jumping ahead', { ...packedRun({ tp: 12 }, 1000), tp: 12, dt: 12, data: ['0,0;0', ...Array(140).fill('2000,0;0')].join('|') }],
    ['a distance beyond the samples', { ...packedRun({ tp: 40 }, 300), dst: 900 }],
    ['no samples', { ...honest, data: '' }],
  ];
  for (const [what, playingData] of cases) {
    const r = await finish(c, { runId: `forged-${what.length}`, playingData });
    assert.equal(r.status, 5, what);
  }
  assert.ok(srv.server.log.lines.some((l) => l.includes('refused: the times do not match the samples')));
  assert.equal((await finish(c, { runId: 'honest', playingData: honest })).msg, 'booked');
  // A race revived at a checkpoint records from there: more play time than recording is fine.
  const revived = { ...packedRun({ tp: 25 }), tp: 38 };
  assert.equal((await finish(c, { runId: 'revived', playingData: revived })).msg, 'booked');
});

test('every seeded run of the shipped pool holds together on its map', () => {
  const { implausible } = require('../src/daily');
  const pool = require('../daily/pool.json');
  let finished = 0;
  for (const map of pool.maps) {
    assert.ok(map.runs.length >= 4, `map ${map.index} has ${map.runs.length} runs`);
    for (const text of map.runs) {
      const run = JSON.parse(text);
      if (run.st === 1) {
        assert.equal(implausible(run, map.distance), undefined, `map ${map.index}: ${run.n}`);
        finished += 1;
      }
    }
  }
  assert.ok(finished >= pool.maps.length * 4);
});

test('opponents: the runs nearest the player, topped up with seeded runs', async (t) => {
  const { srv } = await fixtureServer(t);
  const players = [];
  for (const tp of [35, 40, 55, 80, 120]) {
    const p = await player(srv);
    await finish(p.c, { runId: `r${tp}`, playingData: packedRun({ tp }) });
    players.push({ ...p, tp });
  }
  t.after(() => players.forEach((p) => p.c.close()));
  const ask = (p) => p.c.request('CS_GET_PLAYING_DATA_DAILY_CUP', { cupId: 10, mapVersion: 1 }, 'SC_GET_PLAYING_DATA_DAILY_CUP');
  // The 55 s player races the two just quicker and the two just slower, not itself.
  const mid = await ask(players[2]);
  assert.deepEqual(mid.listPlayingData.map((r) => r.tp).sort((a, b) => a - b), [35, 40, 80, 120]);
  assert.ok(mid.listPlayingData.every((r) => r.pi !== players[2].s.playerId));

  // A newcomer on a cup with one player gets that run and seeded ones.
  const { c: newcomer } = await player(srv);
  t.after(() => newcomer.close());
  const other = await newcomer.request('CS_GET_PLAYING_DATA_DAILY_CUP', { cupId: 9, mapVersion: 1 }, 'SC_GET_PLAYING_DATA_DAILY_CUP');
  assert.deepEqual(other.listPlayingData.map((r) => r.n), ['Only']);
  const seededOnly = await newcomer.request('CS_GET_PLAYING_DATA_DAILY_CUP', { cupId: 11, mapVersion: 1 }, 'SC_GET_PLAYING_DATA_DAILY_CUP');
  assert.equal(seededOnly.listPlayingData.length, 1);
  assert.ok(seededOnly.listPlayingData.every((r) => r.mi === 11 && r.mv === 1));
});

test('opponents: one recording is handed out once, even when booked by several players or seeded too', async (t) => {
  const { srv } = await fixtureServer(t);
  // Two players book the very recording the pool seeds as "Middle" (45 s); a third one its own.
  const copies = [];
  for (const runId of ['copy-a', 'copy-b']) {
    const p = await player(srv);
    await finish(p.c, { runId, playingData: packedRun({ tp: 45 }) });
    copies.push(p);
  }
  const own = await player(srv);
  await finish(own.c, { runId: 'own', playingData: packedRun({ tp: 50 }) });
  const { c: newcomer } = await player(srv);
  t.after(() => [...copies, own].forEach((p) => p.c.close()) || newcomer.close());
  const { listPlayingData: runs } = await newcomer.request('CS_GET_PLAYING_DATA_DAILY_CUP', { cupId: 10, mapVersion: 1 }, 'SC_GET_PLAYING_DATA_DAILY_CUP');
  const datas = runs.map((r) => r.data);
  assert.equal(new Set(datas).size, datas.length, 'no recording twice');
  // Four asked for: the 45 s and 50 s recordings, then the seeded 30 s and 90 s ones.
  assert.deepEqual(runs.map((r) => r.tp).sort((a, b) => a - b), [30, 45, 50, 90]);
});

test('distance cup: finishers share the whole distance and the quicker ranks first; others by distance', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'dunehop-pool-'));
  const pool = path.join(dir, 'pool.json');
  fs.writeFileSync(pool, JSON.stringify({ maps: [{ mapId: 2, difficult: 'Easy', distance: 400, data: '{"mapId":2,"listTerain":[]}', runs: [] }] }));
  const clock = { now: EPOCH + 10 * DAY + 3600000 };
  const srv = await startServer({ clock: () => clock.now, dailyCup: { pool, types: [1] } });
  t.after(async () => {
    await srv.close();
    fs.rmSync(dir, { recursive: true, force: true });
  });
  const runs = [
    ['Coaster', { tp: 60, dst: 409.7 }], // rolled on past the gate, slowly
    ['Quick', { tp: 45, dst: 401.2 }],
    ['Crashed', { tp: 30, dst: 350.9, st: 0 }],
    ['Crashed later', { tp: 40, dst: 380.2, st: 0 }],
  ];
  const players = [];
  for (const [name, run] of runs) {
    const p = await player(srv, name);
    const r = await finish(p.c, { runId: `d-${players.length}`, playingData: packedRun(run, 500) });
    assert.equal(r.msg, 'booked', name);
    players.push(p);
  }
  t.after(() => players.forEach((p) => p.c.close()));
  const board = await players[0].c.request('CS_GET_RANK_FINISH_DAILY_CUP', { cupId: 10, numTop: 4 }, 'SC_GET_RANK_FINISH_DAILY_CUP');
  assert.deepEqual(board.listTop.map((row) => [row.name, row.rank, row.totalBestDistance]), [
    ['Quick', 1, 400],
    ['Coaster', 2, 400],
    ['Crashed later', 3, 380],
    ['Crashed', 4, 350],
  ]);
});

test('a changed map raises the cup\'s version and starts a fresh board', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'dunehop-pool-'));
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'dunehop-data-'));
  t.after(() => {
    fs.rmSync(dir, { recursive: true, force: true });
    fs.rmSync(dataDir, { recursive: true, force: true });
  });
  const clock = () => EPOCH + 10 * DAY + 1000;
  const { loadConfig } = require('../src/config');
  const { createGameServer } = require('../src/server');
  const run = async (mapText, body) => {
    const config = loadConfig({ port: 0, dataDir, quiet: true, clock, dailyCup: { pool: fixturePool(dir, mapText) } }, {});
    const server = await createGameServer(config);
    const port = await server.listen(0, '127.0.0.1');
    const c = connect(`http://127.0.0.1:${port}`);
    const s = await c.session(body);
    const { listDailyCupInfo } = await c.request('CS_GET_LIST_DAILY_CUP', {}, 'SC_GET_LIST_DAILY_CUP');
    const today = listDailyCupInfo[1];
    const out = { today, s, c, server };
    out.done = async () => {
      c.close();
      await server.close();
    };
    return out;
  };
  const a = await run('{"mapId":2,"v":1}');
  assert.equal(a.today.mapVersion, 1);
  await finish(a.c, { runId: 'old-map', playingData: packedRun() });
  assert.equal(a.today.numPlayer, 0);
  await a.done();
  const b = await run('{"mapId":2,"v":2}', { accessToken: a.s.accessToken });
  assert.equal(b.today.mapVersion, 2);
  assert.equal(b.today.numPlayer, 0, 'results on the old map do not count on the new one');
  assert.equal((await finish(b.c, { runId: 'stale', playingData: packedRun() })).status, 2);
  assert.equal((await finish(b.c, { mapVersion: 2, runId: 'new-map', playingData: packedRun() })).status, 0);
  await b.done();
});

test('a closed cup hands its medals to its first three, once', async (t) => {
  const { srv, clock } = await fixtureServer(t);
  const racers = [];
  for (const tp of [50, 30, 40, 60]) {
    const p = await player(srv);
    await finish(p.c, { runId: `m${tp}`, playingData: packedRun({ tp }) });
    racers.push({ ...p, tp });
  }
  t.after(() => racers.forEach((p) => p.c.close()));
  clock.now = EPOCH + 11 * DAY + 3600000;
  await srv.server.settle();
  await srv.server.settle();
  const r = await racers[0].c.request('CS_GET_RANK', { area: 0, type: 2 }, 'SC_GET_RANK');
  const medals = Object.fromEntries(r.listTop.map((row) => [row.playerId, [row.goldMedal, row.silverMedal, row.bronzeMedal]]));
  assert.deepEqual(medals[racers[1].s.playerId], [1, 0, 0]);
  assert.deepEqual(medals[racers[2].s.playerId], [0, 1, 0]);
  assert.deepEqual(medals[racers[0].s.playerId], [0, 0, 1]);
  assert.deepEqual(medals[racers[3].s.playerId], [0, 0, 0]);
  assert.equal(r.myRank.rank, 3);
});
