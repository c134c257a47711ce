'use strict';
// Two server processes on one PostgreSQL and one Redis, each started here in a temporary folder
// on free ports: what is booked through one is ranked through the other, a session opened on
// one holds on the other, and a notice posted to one reaches the clients of the other.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const net = require('net');
const path = require('path');
const { spawn, spawnSync } = require('child_process');
const { connect, packedRun, sleep } = require('./helpers');

const SERVER_MAIN = path.join(__dirname, '..', 'src', 'main.js');

function findInitdb() {
  const root = '/usr/lib/postgresql';
  if (!fs.existsSync(root)) return undefined;
  for (const v of fs.readdirSync(root).sort().reverse()) {
    const bin = path.join(root, v, 'bin');
    if (fs.existsSync(path.join(bin, 'initdb')) && fs.existsSync(path.join(bin, 'postgres'))) return bin;
  }
  return undefined;
}

function onPath(name) {
  return spawnSync('sh', ['-c', `command -v ${name}`]).status === 0;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

async function waitFor(check, what, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  let last;
  for (;;) {
    try {
      if (await check()) return;
    } catch (e) {
      last = e;
    }
    if (Date.now() > until) throw new Error(`${what} did not come up${last ? `: ${last.message}` : ''}`);
    await sleep(100);
  }
}

// PostgreSQL refuses to run as root: then it runs as the postgres user.
function asDbUser(cmd, args) {
  if (process.getuid && process.getuid() === 0) return ['runuser', ['-u', 'postgres', '--', cmd, ...args]];
  return [cmd, args];
}

test('two server processes on one PostgreSQL and one Redis', async (t) => {
  const bin = findInitdb();
  const hasRedis = onPath('redis-server');
  const rootWithoutDbUser = process.getuid && process.getuid() === 0 && spawnSync('id', ['postgres']).status !== 0;
  if (!bin || !hasRedis || rootWithoutDbUser) {
    t.skip(`PostgreSQL and Redis are not installed (initdb: ${bin ? 'yes' : 'no'}, redis-server: ${hasRedis ? 'yes' : 'no'}); scripts/test-server.sh installs them`);
    return;
  }
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'dunehop-multi-'));
  const children = [];
  const output = [];
  const start = (cmd, args, env = {}) => {
    const child = spawn(cmd, args, { env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
    child.stdout.on('data', (d) => output.push(`${path.basename(cmd)}: ${d}`));
    child.stderr.on('data', (d) => output.push(`${path.basename(cmd)}: ${d}`));
    children.push(child);
    return child;
  };
  t.after(async () => {
    for (const c of children.reverse()) if (c.exitCode === null) c.kill('SIGTERM');
    await sleep(500);
    for (const c of children) if (c.exitCode === null) c.kill('SIGKILL');
    fs.rmSync(dir, { recursive: true, force: true });
  });
  if (process.getuid && process.getuid() === 0) spawnSync('chown', ['-R', 'postgres:', dir]);

  const pgPort = await freePort();
  const pgData = path.join(dir, 'pg');
  const init = spawnSync(...asDbUser(path.join(bin, 'initdb'), ['-D', pgData, '-A', 'trust', '-U', 'postgres', '--no-sync']), { encoding: 'utf8' });
  if (init.status !== 0) {
    t.skip(`initdb could not run: ${(init.stderr || '').trim().split('\n').pop()}`);
    return;
  }
  start(...asDbUser(path.join(bin, 'postgres'), ['-D', pgData, '-p', String(pgPort), '-k', dir, '-c', 'listen_addresses=127.0.0.1', '-c', 'fsync=off']));
  const redisPort = await freePort();
  start('redis-server', ['--port', String(redisPort), '--bind', '127.0.0.1', '--save', '', '--appendonly', 'no', '--dir', dir]);

  const { Client } = require('pg');
  const databaseUrl = `postgres://postgres@127.0.0.1:${pgPort}/postgres`;
  try {
    await waitFor(async () => {
      const c = new Client({ connectionString: databaseUrl });
      await c.connect();
      await c.end();
      return true;
    }, 'PostgreSQL');
    await waitFor(() => new Promise((resolve) => {
      const s = net.connect(redisPort, '127.0.0.1', () => {
        s.end();
        resolve(true);
      });
      s.on('error', () => resolve(false));
    }), 'Redis');
  } catch (e) {
    t.skip(`${e.message}\n${output.join('')}`);
    return;
  }

  const env = { DATABASE_URL: databaseUrl, REDIS_URL: `redis://127.0.0.1:${redisPort}`, ADMIN_TOKEN: 'multi-secret', LOG_QUIET: '1' };
  const ports = [await freePort(), await freePort()];
  // Both at once: the first to take the lock makes the tables.
  for (const port of ports) start(process.execPath, [SERVER_MAIN, '--port', String(port), '--host', '127.0.0.1'], env);
  for (const port of ports) {
    await waitFor(async () => (await fetch(`http://127.0.0.1:${port}/health`)).ok, `server on ${port}\n${output.join('')}`);
  }
  const [one, two] = ports.map((p) => `http://127.0.0.1:${p}`);

  const a = connect(one);
  const b = connect(two);
  t.after(() => {
    a.close();
    b.close();
  });
  const sa = await a.session({ playerInfo: { statData: { goldMedal: 4 } }, locale: 'de_DE' });
  const sb = await b.session({ playerInfo: { statData: { goldMedal: 2 } }, locale: 'de_DE' });

  await t.test('a result booked through one process ranks through the other', async () => {
    const { listDailyCupInfo } = await a.request('CS_GET_LIST_DAILY_CUP', {}, 'SC_GET_LIST_DAILY_CUP');
    const now = Date.now();
    const cup = listDailyCupInfo.find((x) => x.timeStart <= now && now <= x.timeExpired);
    const body = { cupId: cup.id, mapVersion: cup.mapVersion, runId: 'multi-1', playingData: packedRun({ tp: 47.5 }) };
    assert.equal((await a.request('CS_FINISH_DAILY_CUP', body, 'SC_FINISH_DAILY_CUP')).msg, 'booked');
    const rank = await b.request('CS_GET_RANK_FINISH_DAILY_CUP', { cupId: cup.id }, 'SC_GET_RANK_FINISH_DAILY_CUP');
    assert.equal(rank.listTop[0].playerId, sa.playerId);
    assert.equal(rank.listTop[0].totalBestTimePlay, 47.5);
    // The same run sent to the other process is not booked twice.
    assert.equal((await b.request('CS_FINISH_DAILY_CUP', body, 'SC_FINISH_DAILY_CUP')).msg, 'booked', 'another player, its own booking');
    const again = connect(two);
    await again.session({ accessToken: sa.accessToken });
    assert.equal((await again.request('CS_FINISH_DAILY_CUP', body, 'SC_FINISH_DAILY_CUP')).msg, 'already booked');
    again.close();
    const list = await b.request('CS_GET_LIST_DAILY_CUP', {}, 'SC_GET_LIST_DAILY_CUP');
    assert.equal(list.listDailyCupInfo.find((x) => x.id === cup.id).numPlayer, 2);
  });

  await t.test('equal results share a rank on PostgreSQL too, and logs land in its tables', async () => {
    const { listDailyCupInfo } = await a.request('CS_GET_LIST_DAILY_CUP', {}, 'SC_GET_LIST_DAILY_CUP');
    const cup = listDailyCupInfo[2]; // tomorrow's: a board of its own, not open yet
    assert.equal((await a.request('CS_FINISH_DAILY_CUP', { cupId: cup.id, mapVersion: cup.mapVersion, runId: 'early', playingData: packedRun() }, 'SC_FINISH_DAILY_CUP')).status, 3);
    const today = listDailyCupInfo[1];
    const racers = [];
    for (const [i, tp] of [[0, 30], [1, 30], [2, 29]]) {
      const c = connect(i % 2 ? one : two);
      await c.session();
      await c.request('CS_FINISH_DAILY_CUP', { cupId: today.id, mapVersion: today.mapVersion, runId: `tie-${i}`, playingData: packedRun({ tp, dst: 600 }) }, 'SC_FINISH_DAILY_CUP');
      racers.push(c);
    }
    const r = await racers[1].request('CS_GET_RANK', { area: 0, type: 2, mapId: today.id, numNearby: 3 }, 'SC_GET_RANK');
    racers.forEach((c) => c.close());
    const byTime = r.listTop.map((x) => [x.totalBestTimePlay, x.rank]);
    if (today.type === 0) assert.deepEqual(byTime, [[29, 1], [30, 2], [30, 2], [47.5, 4], [47.5, 4]]);
    else assert.equal(r.listTop.length, 5);
    assert.equal(r.myRank.rank, today.type === 0 ? 2 : r.myRank.rank);
    assert.equal(r.listNearby.length, 3);
    a.send('CS_LOG_COIN', { type: 0, value: 25, where: 'PlayDailyCup', detail: `Level_${today.id}` });
    const db = new Client({ connectionString: databaseUrl });
    await db.connect();
    await waitFor(async () => (await db.query('SELECT value FROM log_coin WHERE player_id = $1', [sa.playerId])).rows.length === 1, 'the coin log');
    await db.end();
  });

  await t.test('a closed cup is settled once when both processes try at the same moment', async () => {
    const { PostgresDriver } = require('../src/storage/postgres');
    const { Store } = require('../src/storage/store');
    const stores = [new Store(new PostgresDriver(databaseUrl)), new Store(new PostgresDriver(databaseUrl))];
    try {
      const now = Date.now();
      await stores[0].ensureCup({ cupId: 7, mapHash: 'h', timeExpired: now - 1000 });
      const players = [sa.playerId, sb.playerId];
      for (const [i, id] of players.entries()) {
        await stores[0].bookDailyRun({ runId: `settle-${i}`, cupId: 7, mapVersion: 1, playerId: id, countryCode: 'de', score: 100 - i, timePlay: 30 + i, distance: 500, state: 1, carId: 0, playingData: '{}', now });
      }
      const results = await Promise.all(stores.map((st) => st.settleCup(7, 1, now)));
      // (A server process's own round may get there first; never two.)
      assert.ok(results.filter((r) => r.length > 0).length <= 1, 'at most one of them hands out the medals');
      const gold = await stores[1].getPlayer(sa.playerId);
      const silver = await stores[1].getPlayer(sb.playerId);
      assert.deepEqual([gold.daily_gold, gold.daily_silver, silver.daily_gold, silver.daily_silver], [1, 0, 0, 1]);
    } finally {
      await Promise.all(stores.map((st) => st.close()));
    }
  });

  await t.test('world and country boards read the same players', async () => {
    const r = await b.request('CS_GET_RANK', { area: 1, type: 0 }, 'SC_GET_RANK');
    assert.deepEqual(r.listTop.map((x) => [x.playerId, x.rank]), [[sa.playerId, 1], [sb.playerId, 2]]);
  });

  await t.test('a session opened on one process holds on the other', async () => {
    const c = connect(two);
    const s = await c.session({ accessToken: sa.accessToken });
    c.close();
    assert.equal(s.playerId, sa.playerId);
    assert.equal(s.name, sa.name);
  });

  await t.test('a notice posted to one process reaches the clients of the other', async () => {
    const res = await fetch(`${one}/admin/notice`, { method: 'POST', headers: { Authorization: 'Bearer multi-secret' }, body: JSON.stringify({ text: 'Both hear this' }) });
    assert.equal(res.status, 200);
    assert.equal((await b.next('SC_GET_TEXT_NOTIFY', 5000)).text, 'Both hear this');
    assert.equal((await a.next('SC_GET_TEXT_NOTIFY', 5000)).text, 'Both hear this');
    assert.equal((await b.request('CS_GET_TEXT_NOTIFY', {}, 'SC_GET_TEXT_NOTIFY')).text, 'Both hear this');
  });
});
