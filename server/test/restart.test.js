'use strict';
// A server that goes away and comes back on the same port and data: a client of the stock
// socket.io-client reconnects, opens its session again, and the run it finished meanwhile (held
// in the client's send buffer, flushed before the new session) is booked once.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { io } = require('socket.io-client');
const { loadConfig } = require('../src/config');
const { createGameServer } = require('../src/server');
const { packedRun, eventually } = require('./helpers');

test('a run finished while the server restarts arrives once', async (t) => {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'dunehop-restart-'));
  const start = async (port) => {
    const server = await createGameServer(loadConfig({ port, host: '127.0.0.1', dataDir, quiet: true }, {}));
    await server.listen(port, '127.0.0.1');
    return server;
  };
  let server = await start(0);
  const port = server.port;
  t.after(async () => {
    await server.close();
    fs.rmSync(dataDir, { recursive: true, force: true });
  });

  const socket = io(`http://127.0.0.1:${port}`, { transports: ['websocket'], reconnectionDelay: 100, reconnectionDelayMax: 200 });
  t.after(() => socket.close());
  const replies = [];
  socket.on('msg', (m) => replies.push(JSON.parse(m)));
  let token = '';
  let sessions = 0;
  socket.on('connect', () => {
    sessions += 1;
    socket.emit('msg', JSON.stringify({ name: 'CS_INIT_SESSION', body: { accessToken: token, playerInfo: {} } }));
  });
  const send = (name, body) => socket.emit('msg', JSON.stringify({ name, body }));
  await eventually(() => replies.some((r) => r.name === 'SC_INIT_SESSION'));
  const first = replies.find((r) => r.name === 'SC_INIT_SESSION').body;
  token = first.accessToken;
  send('CS_GET_LIST_DAILY_CUP', {});
  await eventually(() => replies.some((r) => r.name === 'SC_GET_LIST_DAILY_CUP'));
  const now = Date.now();
  const cup = replies.find((r) => r.name === 'SC_GET_LIST_DAILY_CUP').body.listDailyCupInfo.find((c) => c.timeStart <= now && now <= c.timeExpired);

  const reason = new Promise((resolve) => socket.once('disconnect', resolve));
  await server.close();
  // Not "io server disconnect": after that a client would not try again.
  assert.equal(await reason, 'transport close');
  // Finished during the outage: the client holds it and sends it again, as a careful client
  // would, once more after the reconnection.
  const run = { cupId: cup.id, mapVersion: cup.mapVersion, runId: 'outage-run', playingData: packedRun({ tp: 52 }) };
  send('CS_FINISH_DAILY_CUP', run);
  server = await start(port);
  await eventually(() => sessions === 2, 15000);
  send('CS_FINISH_DAILY_CUP', run);
  await eventually(() => replies.filter((r) => r.name === 'SC_FINISH_DAILY_CUP').length === 2, 15000);

  const sessionsAgain = replies.filter((r) => r.name === 'SC_INIT_SESSION').map((r) => r.body.playerId);
  assert.deepEqual(sessionsAgain, [first.playerId, first.playerId], 'the token brings the same player back');
  const finishes = replies.filter((r) => r.name === 'SC_FINISH_DAILY_CUP').map((r) => r.body.msg);
  assert.deepEqual(finishes, ['booked', 'already booked']);
  const board = await server.store.dailyBoard(cup.id, cup.mapVersion, { playerId: first.playerId, numTop: 10, numNearby: 0 });
  assert.equal(board.listTop.length, 1);
  assert.equal(board.myRank.time_play, 52);
});
