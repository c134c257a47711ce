'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startServer, connect, silent, packedRun, eventually, sleep } = require('./helpers');

test('bad input is logged with the socket id and dropped; the server keeps serving', async (t) => {
  const srv = await startServer();
  t.after(() => srv.close());
  const bad = connect(srv.url);
  const good = connect(srv.url);
  t.after(() => {
    bad.close();
    good.close();
  });
  const me = await bad.session();
  await good.session();
  const { listDailyCupInfo } = await bad.request('CS_GET_LIST_DAILY_CUP', {}, 'SC_GET_LIST_DAILY_CUP');
  const cup = listDailyCupInfo[1];
  const big = 'x'.repeat(100);
  const hugeRun = packedRun({ data: Array(30000).fill('1000,1000;1000').join('|') }); // ~450 KB

  const cases = [
    ['not JSON', ['{"name": "CS_GET_TEXT_NOTIFY", '], /envelope is not JSON/],
    ['a number', [42], /neither JSON text nor an object/],
    ['JSON that is not an object', ['[1,2]'], /envelope is not an object/],
    ['no name', [JSON.stringify({ body: {} })], /envelope has no name/],
    ['a name not in the catalogue', [JSON.stringify({ name: 'SC_INIT_SESSION', body: {} })], /unknown message "SC_INIT_SESSION"/],
    ['an inherited name', [JSON.stringify({ name: 'constructor', body: {} })], /unknown message/],
    ['a body that is not an object', [JSON.stringify({ name: 'CS_GET_RANK', body: [1] })], /CS_GET_RANK: body: expected an object/],
    ['a string where an int goes', [JSON.stringify({ name: 'CS_GET_RANK', body: { area: '0' } })], /area: expected an integer/],
    ['an int out of range', [JSON.stringify({ name: 'CS_GET_RANK', body: { type: 7 } })], /type: outside 0..2/],
    ['a float where an int goes', [JSON.stringify({ name: 'CS_LOG_COIN', body: { value: 1.5 } })], /value: expected an integer/],
    ['a missing required field', [JSON.stringify({ name: 'CS_FINISH_DAILY_CUP', body: { mapVersion: 1 } })], /cupId: missing/],
    ['a name too long', [JSON.stringify({ name: 'CS_UPDATE_INFO', body: { playerInfo: { name: 'A'.repeat(25) } } })], /name: longer than 24/],
    ['a name with a control character', [JSON.stringify({ name: 'CS_UPDATE_INFO', body: { playerInfo: { name: 'Bob\nAdmin' } } })], /name: contains control characters/],
    ['a blank name', [JSON.stringify({ name: 'CS_UPDATE_INFO', body: { playerInfo: { name: '   ' } } })], /name: empty/],
    ['a log tag with odd characters', [JSON.stringify({ name: 'CS_LOG_COIN', body: { where: "x'; DROP TABLE players;--" } })], /where: not in the expected format/],
    ['a run whose samples are not numbers', [JSON.stringify({ name: 'CS_FINISH_DAILY_CUP', body: { cupId: cup.id, playingData: packedRun({ data: '1,2;x' }) } })], /playingData.data: not in the expected format/],
    ['a run over 256 KB', [{ name: 'CS_FINISH_DAILY_CUP', body: { cupId: cup.id, mapVersion: cup.mapVersion, playingData: hugeRun } }], /larger than 300000 bytes/],
    ['a run of 256 KB and a bit inside a small envelope', [JSON.stringify({ name: 'CS_LOG_PLAYING_DATA2', body: { playingData: packedRun({ data: '1,1;1|'.repeat(43700) + '1,1;1' }) } })], /playingData.data: longer than 262144/],
    ['a long string in a log', [JSON.stringify({ name: 'CS_LOG_UI_EVENT2', body: { des: big.repeat(3) } })], /des: longer than 256/],
  ];
  for (const [what, args, reason] of cases) {
    const before = srv.server.log.lines.length;
    bad.sendRaw(...args);
    await eventually(() => srv.server.log.lines.length > before);
    const line = srv.server.log.lines.slice(before).join('\n');
    assert.match(line, new RegExp(`socket ${bad.socket.id}: invalid message dropped`), what);
    assert.match(line, reason, what);
    // The connection stays and still answers.
    const r = await bad.request('CS_GET_TEXT_NOTIFY', {}, 'SC_GET_TEXT_NOTIFY');
    assert.equal(r.status, 0, what);
  }
  assert.equal(bad.socket.connected, true);
  // Nothing of it was stored.
  assert.equal((await srv.server.store.logRows('log_coin', me.playerId)).length, 0);
  assert.equal((await srv.server.store.logRows('log_playing_data', me.playerId)).length, 0);
  const rank = await good.request('CS_GET_RANK_FINISH_DAILY_CUP', { cupId: cup.id }, 'SC_GET_RANK_FINISH_DAILY_CUP');
  assert.equal(rank.listTop.length, 0);
  // A run just inside the limit is taken.
  const fits = packedRun({ tp: 4295, dt: 4295, data: '2,1;1|'.repeat(43000) + '2,1;1' });
  const ok = await bad.request('CS_FINISH_DAILY_CUP', { cupId: cup.id, mapVersion: cup.mapVersion, runId: 'fits', playingData: fits }, 'SC_FINISH_DAILY_CUP');
  assert.equal(ok.msg, 'booked');
});

test('a flood disconnects its socket while others are served', async (t) => {
  const srv = await startServer({ limits: { messagesPerSecond: 20, burst: 40 } });
  t.after(() => srv.close());
  const flood = connect(srv.url);
  const calm = connect(srv.url);
  t.after(() => {
    flood.close();
    calm.close();
  });
  await flood.session();
  await calm.session();
  const gone = new Promise((resolve) => flood.socket.on('disconnect', resolve));
  for (let i = 0; i < 200; ++i) flood.send('CS_LOG_UI_EVENT2', { viewId: 1, uiId: i });
  assert.equal(await gone, 'io server disconnect');
  assert.ok(srv.server.log.lines.some((l) => l.includes(`socket ${flood.socket.id || ''}`) || l.includes('messages a second; disconnected')));
  // The calm client, sending steadily below the limit, is answered throughout.
  for (let i = 0; i < 10; ++i) {
    const r = await calm.request('CS_GET_TEXT_NOTIFY', {}, 'SC_GET_TEXT_NOTIFY');
    assert.equal(r.status, 0);
    await sleep(20);
  }
  assert.equal(calm.socket.connected, true);
});

test('an unbound socket cannot pile up messages before its session', async (t) => {
  const srv = await startServer({ limits: { pendingBeforeSession: 3, sessionWaitMs: 200 } });
  t.after(() => srv.close());
  const c = connect(srv.url);
  t.after(() => c.close());
  await c.connected();
  for (let i = 0; i < 5; ++i) c.send('CS_GET_TEXT_NOTIFY', {});
  await eventually(() => srv.server.log.lines.some((l) => l.includes('queue full')));
  await eventually(() => srv.server.log.lines.some((l) => l.includes('no session after 200 ms; 3 messages dropped')));
  await c.request('CS_INIT_SESSION', {}, 'SC_INIT_SESSION');
  assert.ok(await silent(c, 'SC_GET_TEXT_NOTIFY', 200), 'the dropped requests are not answered later');
});
