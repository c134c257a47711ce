'use strict';
// A server on a free port with its own temporary data folder, and clients that speak "msg".
const fs = require('fs');
const os = require('os');
const path = require('path');
const { io } = require('socket.io-client');
const { loadConfig } = require('../src/config');
const { createGameServer } = require('../src/server');

async function startServer(overrides = {}) {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'dunehop-server-test-'));
  const config = loadConfig({ port: 0, host: '127.0.0.1', dataDir, quiet: true, ...overrides }, {});
  const server = await createGameServer(config);
  const port = await server.listen(0, '127.0.0.1');
  return {
    server,
    port,
    config,
    url: `http://127.0.0.1:${port}`,
    async close() {
      await server.close();
      fs.rmSync(dataDir, { recursive: true, force: true });
    },
  };
}

// Replies arrive in order; next(name) waits for the next one of that name.
function connect(url, opts = {}) {
  const socket = io(url, { transports: ['websocket'], reconnection: false, forceNew: true, ...opts });
  const inbox = [];
  const waiters = [];
  socket.on('msg', (arg) => {
    const env = typeof arg === 'string' ? JSON.parse(arg) : arg;
    inbox.push(env);
    for (let i = 0; i < waiters.length; ++i) {
      const w = waiters[i];
      const at = inbox.findIndex((e) => e.name === w.name);
      if (at >= 0) {
        waiters.splice(i--, 1);
        clearTimeout(w.timer);
        w.resolve(inbox.splice(at, 1)[0].body);
      }
    }
  });
  const c = {
    socket,
    inbox,
    connected: () => new Promise((resolve, reject) => {
      if (socket.connected) return resolve();
      socket.once('connect', resolve);
      socket.once('connect_error', reject);
    }),
    send(name, body = {}) {
      socket.emit('msg', JSON.stringify({ name, body }));
    },
    sendRaw(...args) {
      socket.emit('msg', ...args);
    },
    next(name, timeoutMs = 8000) {
      const at = inbox.findIndex((e) => e.name === name);
      if (at >= 0) return Promise.resolve(inbox.splice(at, 1)[0].body);
      return new Promise((resolve, reject) => {
        const w = { name, resolve };
        w.timer = setTimeout(() => {
          waiters.splice(waiters.indexOf(w), 1);
          reject(new Error(`no ${name} within ${timeoutMs} ms`));
        }, timeoutMs);
        waiters.push(w);
      });
    },
    async request(name, body, reply) {
      c.send(name, body);
      return c.next(reply);
    },
    // Connects and opens a session; resolves to the SC_INIT_SESSION body.
    async session(body = { playerInfo: { playerId: '', name: 'Player' } }) {
      await c.connected();
      return c.request('CS_INIT_SESSION', body, 'SC_INIT_SESSION');
    },
    close() {
      socket.close();
    },
  };
  return c;
}

// No reply of that name within a short while.
async function silent(c, name, ms = 300) {
  await new Promise((r) => setTimeout(r, ms));
  return !c.inbox.some((e) => e.name === name);
}

// A run that holds together: samples every 0.1 s for its time and the game-over pause after it,
// covering `reach` metres (beyond every map of the pool).
function packedRun(overrides = {}, reach = 1000) {
  const tp = overrides.tp ?? 40;
  const n = Math.round(tp / 0.1) + 20;
  const dx = Math.ceil((reach * 100) / n);
  const data = ['0,100;0', ...Array(n - 1).fill(`${dx},0;1`)].join('|');
  return { r: 5, dt: tp, tp, st: 1, ci: 0, si: 0, chi: 0, mi: 0, mv: 1, dst: 400, data, actionData: '', ...overrides };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits until check() is true, polling; fails after timeoutMs.
async function eventually(check, timeoutMs = 8000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    if (await check()) return;
    if (Date.now() > until) throw new Error('condition not met in time');
    await sleep(25);
  }
}

module.exports = { startServer, connect, silent, packedRun, sleep, eventually };
