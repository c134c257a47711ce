'use strict';
// Load on loopback: N concurrent clients, each opening a session, asking for the world ranking,
// the daily-cup list, its opponents, finishing today's cup and asking for the cup's ranking,
// for a few rounds. Prints replies per second and the latency of request to reply.
//
//   node bench/bench.js [--clients 500] [--rounds 3] [--port P (an already running server)]
//                       [--timeout 120]
// Without --port it starts a server process of its own on a free port with a temporary database.
const fs = require('fs');
const os = require('os');
const net = require('net');
const path = require('path');
const { spawn } = require('child_process');
const { io } = require('socket.io-client');

function args() {
  const o = { clients: 500, rounds: 3, port: 0, timeout: 120 };
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) {
    const k = argv[i].replace(/^--/, '');
    if (!(k in o) || argv[i + 1] === undefined) throw new Error(`usage: bench.js [--clients N] [--rounds N] [--port P] [--timeout S]`);
    o[k] = Number(argv[i + 1]);
  }
  return o;
}

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

async function startServer() {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'dunehop-bench-'));
  const port = await freePort();
  const child = spawn(process.execPath, [path.join(__dirname, '..', 'src', 'main.js'), '--port', String(port), '--host', '127.0.0.1', '--data-dir', dataDir, '--quiet'], {
    stdio: ['ignore', 'inherit', 'inherit'],
  });
  for (let i = 0; i < 100; ++i) {
    try {
      if ((await fetch(`http://127.0.0.1:${port}/health`)).ok) break;
    } catch {
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  return { port, stop: () => { child.kill('SIGTERM'); setTimeout(() => fs.rmSync(dataDir, { recursive: true, force: true }), 500); } };
}

function percentile(sorted, p) {
  if (sorted.length === 0) return 0;
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

async function client(url, index, rounds, latencies, errors) {
  const socket = io(url, { transports: ['websocket'], reconnection: false, forceNew: true, timeout: 20000 });
  const waiting = new Map();
  socket.on('msg', (arg) => {
    const env = typeof arg === 'string' ? JSON.parse(arg) : arg;
    const w = waiting.get(env.name);
    if (w) {
      waiting.delete(env.name);
      w(env.body);
    }
  });
  const request = (name, body, reply) =>
    new Promise((resolve, reject) => {
      const t0 = process.hrtime.bigint();
      const timer = setTimeout(() => reject(new Error(`${reply} timed out`)), 30000);
      waiting.set(reply, (b) => {
        clearTimeout(timer);
        const ms = Number(process.hrtime.bigint() - t0) / 1e6;
        latencies.push(ms);
        (latencies.byReply[reply] ||= []).push(ms);
        if (b.status !== 0) errors.push(`${reply}: status ${b.status} ${b.msg}`);
        resolve(b);
      });
      socket.emit('msg', JSON.stringify({ name, body }));
    });
  try {
    await new Promise((resolve, reject) => {
      socket.once('connect', resolve);
      socket.once('connect_error', reject);
    });
    const s = await request('CS_INIT_SESSION', { playerInfo: { name: 'Bench', statData: { goldMedal: index % 17, silverMedal: index % 5 } } }, 'SC_INIT_SESSION');
    for (let round = 0; round < rounds; ++round) {
      await request('CS_GET_RANK', { playerId: s.playerId, area: 0, type: 0 }, 'SC_GET_RANK');
      const { listDailyCupInfo } = await request('CS_GET_LIST_DAILY_CUP', { playerId: s.playerId }, 'SC_GET_LIST_DAILY_CUP');
      const now = Date.now();
      const cup = listDailyCupInfo.find((c) => c.timeStart <= now && now <= c.timeExpired);
      await request('CS_GET_PLAYING_DATA_DAILY_CUP', { playerId: s.playerId, cupId: cup.id, mapVersion: cup.mapVersion }, 'SC_GET_PLAYING_DATA_DAILY_CUP');
      const tp = 40 + ((index * 7919 + round * 31) % 4000) / 100;
      const n = Math.round(tp / 0.1) + 20;
      const data = ['0,100;0', ...Array(n - 1).fill(`${Math.ceil(100000 / n)},0;1`)].join('|');
      const playingData = { r: 5, dt: tp, tp, st: 1, ci: 1, si: 0, chi: 0, mi: cup.id, mv: cup.mapVersion, dst: 500, data, actionData: '' };
      await request('CS_FINISH_DAILY_CUP', { playerId: s.playerId, cupId: cup.id, mapVersion: cup.mapVersion, runId: `bench-${index}-${round}`, playingData }, 'SC_FINISH_DAILY_CUP');
      await request('CS_GET_RANK_FINISH_DAILY_CUP', { playerId: s.playerId, cupId: cup.id, numTop: 3 }, 'SC_GET_RANK_FINISH_DAILY_CUP');
    }
  } catch (e) {
    errors.push(`client ${index}: ${e.message}`);
  } finally {
    socket.close();
  }
}

async function main() {
  const o = args();
  const own = o.port ? undefined : await startServer();
  const url = `http://127.0.0.1:${o.port || own.port}`;
  const latencies = [];
  latencies.byReply = {};
  const errors = [];
  const deadline = setTimeout(() => {
    console.error(`bench: not done after ${o.timeout} s`);
    process.exit(2);
  }, o.timeout * 1000);
  const t0 = Date.now();
  await Promise.all(Array.from({ length: o.clients }, (_, i) => client(url, i, o.rounds, latencies, errors)));
  const seconds = (Date.now() - t0) / 1000;
  clearTimeout(deadline);
  if (own) own.stop();
  latencies.sort((a, b) => a - b);
  console.log(`${o.clients} clients x (session + ${o.rounds} rounds of rank, cup list, opponents, finish, cup rank) on loopback`);
  console.log(`replies: ${latencies.length} in ${seconds.toFixed(2)} s = ${(latencies.length / seconds).toFixed(0)} replies/s`);
  console.log(`latency ms: p50 ${percentile(latencies, 50).toFixed(1)}  p90 ${percentile(latencies, 90).toFixed(1)}  p99 ${percentile(latencies, 99).toFixed(1)}  max ${(latencies[latencies.length - 1] || 0).toFixed(1)}`);
  for (const [reply, list] of Object.entries(latencies.byReply)) {
    list.sort((a, b) => a - b);
    console.log(`  ${reply.padEnd(30)} p50 ${percentile(list, 50).toFixed(1).padStart(7)}  p99 ${percentile(list, 99).toFixed(1).padStart(7)}`);
  }
  console.log(`errors: ${errors.length}`);
  for (const e of errors.slice(0, 10)) console.log(`  ${e}`);
  process.exit(errors.length === 0 ? 0 : 1);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
