'use strict';
// Fills a running server with other players, so a local game has a field to race and boards to
// read: each one opens a session from its own country, sends a profile (cup medals, adventure
// distance) and finishes today's daily cup with one of the cup's recorded runs, each run once
// (rivals beyond the recordings the cup has bring only their profile).
//
//   node tools/seed-rivals.js [--port 1998] [--host 127.0.0.1] [--count 12]
//
// Every player it makes is a real player of that server: its results stay on the boards.
const fs = require('fs');
const path = require('path');
const { io } = require('socket.io-client');

const LOCALES = ['en_US', 'de_DE', 'fr_FR', 'pt_BR', 'ja_JP', 'en_GB', 'es_ES', 'it_IT', 'pl_PL', 'en_AU', 'nl_NL', 'sv_SE'];
const NAMES = ['Sandy Wheels', 'Mira K.', 'dunebuggy', 'Tomasz', 'Hiro', 'Lena Fox', 'Crest Rider', 'Bea', 'Kofi A.', 'Rallyo', 'Nils', 'Paz'];

function options() {
  const o = { port: Number(process.env.PORT || 1998), host: '127.0.0.1', count: 12 };
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) {
    const k = argv[i].replace(/^--/, '');
    if (!(k in o) || argv[i + 1] === undefined) throw new Error('usage: seed-rivals.js [--port P] [--host H] [--count N]');
    o[k] = k === 'host' ? argv[i + 1] : Number(argv[i + 1]);
  }
  return o;
}

// The finished recordings the pool holds for a cup's map.
function recordingsOf(mapText) {
  const pool = JSON.parse(fs.readFileSync(path.join(__dirname, '..', 'daily', 'pool.json'), 'utf8'));
  const map = pool.maps.find((m) => m.data === mapText);
  if (!map) return [];
  return map.runs.map((r) => (typeof r === 'string' ? JSON.parse(r) : r)).filter((r) => r.st === 1 && r.data);
}

function player(url) {
  const socket = io(url, { transports: ['websocket'], reconnection: false, forceNew: true, timeout: 10000 });
  const waiting = new Map();
  socket.on('msg', (arg) => {
    const env = typeof arg === 'string' ? JSON.parse(arg) : arg;
    const resolve = waiting.get(env.name);
    if (resolve) {
      waiting.delete(env.name);
      resolve(env.body);
    }
  });
  const ask = (name, body, reply) =>
    new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ${reply}`)), 15000);
      waiting.set(reply, (b) => {
        clearTimeout(timer);
        resolve(b);
      });
      socket.emit('msg', JSON.stringify({ name, body }));
    });
  const connected = new Promise((resolve, reject) => {
    socket.once('connect', resolve);
    socket.once('connect_error', reject);
  });
  // A message without a reply: the acknowledgement says it is stored.
  const tell = (name, body) =>
    new Promise((resolve, reject) => {
      socket.timeout(15000).emit('msg', JSON.stringify({ name, body }), (err) => (err ? reject(new Error(`${name} not taken`)) : resolve()));
    });
  return { socket, ask, tell, connected };
}

async function seedOne(url, i) {
  const p = player(url);
  await p.connected;
  try {
    const statData = {
      goldMedal: (i * 7) % 23,
      silverMedal: (i * 5) % 11,
      bronzeMedal: (i * 3) % 7,
      totalBestDistance: 800 + ((i * 977) % 6000),
      totalBestTimePlay: 200 + ((i * 131) % 900),
    };
    const playerInfo = { name: NAMES[i % NAMES.length] + (i >= NAMES.length ? ` ${i}` : ''), statData };
    const session = await p.ask('CS_INIT_SESSION', { playerInfo, locale: LOCALES[i % LOCALES.length] }, 'SC_INIT_SESSION');
    if (session.status !== 0) throw new Error(`session refused: ${session.msg}`);
    await p.tell('CS_UPDATE_INFO', { playerInfo });
    const { listDailyCupInfo = [] } = await p.ask('CS_GET_LIST_DAILY_CUP', {}, 'SC_GET_LIST_DAILY_CUP');
    const now = Date.now();
    const cup = listDailyCupInfo.find((c) => c.timeStart <= now && now <= c.timeExpired);
    if (!cup) return `${playerInfo.name}: no cup open now`;
    const run = recordingsOf(cup.data)[i];
    if (!run) return `${playerInfo.name} (${session.countryCode || '?'}): profile only`;
    const booked = await p.ask(
      'CS_FINISH_DAILY_CUP',
      { cupId: cup.id, mapVersion: cup.mapVersion, runId: `rival-${session.playerId}`, playingData: { ...run, mi: cup.id, mv: cup.mapVersion } },
      'SC_FINISH_DAILY_CUP',
    );
    return `${playerInfo.name} (${session.countryCode || '?'}): cup ${cup.id} ${booked.msg}`;
  } finally {
    p.socket.close();
  }
}

async function main() {
  const o = options();
  const url = `http://${o.host}:${o.port}`;
  let failed = 0;
  for (let i = 0; i < o.count; ++i) {
    try {
      console.log(await seedOne(url, i));
    } catch (e) {
      failed += 1;
      console.error(`player ${i}: ${e.message}`);
    }
  }
  process.exit(failed === 0 ? 0 : 1);
}

main();
