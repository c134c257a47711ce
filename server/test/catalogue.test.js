'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startServer, connect, silent, packedRun, eventually } = require('./helpers');

const REPLY_BASE = ['status', 'msg', 'accessToken'];
const RANK_ITEM = ['rank', 'playerId', 'name', 'countryCode', 'goldMedal', 'silverMedal', 'bronzeMedal', 'totalBestDistance', 'totalBestTimePlay'];
const CUP_INFO = ['id', 'name', 'difficult', 'mapId', 'mapVersion', 'type', 'carRequired', 'numPlayer', 'timeStart', 'timeExpired', 'timeNextCup', 'data'];

function hasKeys(obj, keys, what) {
  for (const k of keys) assert.ok(Object.prototype.hasOwnProperty.call(obj, k), `${what} lacks ${k}: ${JSON.stringify(obj).slice(0, 200)}`);
}

test('every request of the catalogue gets its reply in shape', async (t) => {
  const srv = await startServer();
  t.after(() => srv.close());
  const c = connect(srv.url);
  t.after(() => c.close());
  const me = await c.session({ playerInfo: { playerId: '', name: 'Player', statData: { goldMedal: 1, totalBestDistance: 300, totalBestTimePlay: 80 } } });
  hasKeys(me, [...REPLY_BASE, 'playerId', 'name', 'countryCode', 'appConfig'], 'SC_INIT_SESSION');
  const list = await c.request('CS_GET_LIST_DAILY_CUP', { playerId: me.playerId }, 'SC_GET_LIST_DAILY_CUP');
  const now = Date.now();
  const today = list.listDailyCupInfo.find((cup) => cup.timeStart <= now && now <= cup.timeExpired);
  assert.ok(today, 'a cup is running today');

  const cases = [
    ['CS_GET_RANK', { playerId: me.playerId, area: 0, type: 0 }, 'SC_GET_RANK', ['playerId', 'area', 'type', 'mapId', 'listTop', 'listNearby', 'myRank']],
    ['CS_GET_RANK', { playerId: me.playerId, area: 1, type: 1 }, 'SC_GET_RANK', ['playerId', 'area', 'type', 'mapId', 'listTop', 'listNearby', 'myRank']],
    ['CS_GET_RANK', { playerId: me.playerId, area: 0, type: 2 }, 'SC_GET_RANK', ['listTop', 'listNearby', 'myRank']],
    ['CS_GET_RANK', { playerId: me.playerId, area: 0, type: 2, mapId: today.id }, 'SC_GET_RANK', ['listTop', 'listNearby', 'myRank']],
    ['CS_GET_RANK_FINISH_DAILY_CUP', { playerId: me.playerId, cupId: today.id }, 'SC_GET_RANK_FINISH_DAILY_CUP', ['playerId', 'cupId', 'listTop', 'myRank']],
    ['CS_GET_LIST_DAILY_CUP', { playerId: me.playerId }, 'SC_GET_LIST_DAILY_CUP', ['playerId', 'listDailyCupInfo']],
    ['CS_GET_PLAYING_DATA_DAILY_CUP', { playerId: me.playerId, cupId: today.id, mapVersion: today.mapVersion }, 'SC_GET_PLAYING_DATA_DAILY_CUP', ['playerId', 'cupId', 'listPlayingData']],
    ['CS_FINISH_DAILY_CUP', { playerId: me.playerId, cupId: today.id, mapVersion: today.mapVersion, playingData: packedRun(), runId: 'shape-1' }, 'SC_FINISH_DAILY_CUP', ['playerId', 'listTop', 'myRank']],
    ['CS_GET_PLAYING_DATA', { playerId: me.playerId, mode: 1, mapId: 3, mapVersion: 1 }, 'SC_GET_PLAYING_DATA', ['playerId', 'mode', 'mapId', 'mapVersion', 'listPlayingData']],
    ['CS_GET_TEXT_NOTIFY', {}, 'SC_GET_TEXT_NOTIFY', ['text', 'moveToPosX', 'duration']],
  ];
  for (const [name, body, reply, keys] of cases) {
    const r = await c.request(name, body, reply);
    hasKeys(r, [...REPLY_BASE, ...keys], `${reply} to ${JSON.stringify(body)}`);
    assert.equal(r.status, 0, `${reply}: ${r.msg}`);
    assert.equal(r.accessToken, '', 'only the session reply carries the token');
    for (const row of [...(r.listTop || []), ...(r.listNearby || [])]) hasKeys(row, RANK_ITEM, `${reply} row`);
    if (r.myRank) hasKeys(r.myRank, RANK_ITEM, `${reply} myRank`);
  }

  await t.test('the daily-cup list: yesterday, today, tomorrow, each with its map', () => {
    assert.equal(list.listDailyCupInfo.length, 3);
    for (const cup of list.listDailyCupInfo) {
      hasKeys(cup, CUP_INFO, 'DailyCupInfo');
      assert.ok(JSON.parse(cup.data).listTerain.length > 0);
      assert.equal(cup.timeNextCup, cup.timeExpired + 1);
    }
    const [past, , next] = list.listDailyCupInfo;
    assert.ok(past.timeExpired < now && next.timeStart > now);
  });

  await t.test('a rank reply echoes area, type and map id and finds the player', async () => {
    const r = await c.request('CS_GET_RANK', { playerId: me.playerId, area: 0, type: 1 }, 'SC_GET_RANK');
    assert.deepEqual([r.area, r.type, r.mapId], [0, 1, -1]);
    assert.equal(r.myRank.playerId, me.playerId);
    assert.equal(r.myRank.totalBestDistance, 300);
    assert.equal(r.myRank.totalBestTimePlay, 80);
    assert.ok(r.listNearby.some((row) => row.playerId === me.playerId));
  });

  await t.test('the seeded runs of the pool fill a cup without players', async () => {
    const r = await c.request('CS_GET_PLAYING_DATA_DAILY_CUP', { cupId: list.listDailyCupInfo[2].id, mapVersion: list.listDailyCupInfo[2].mapVersion }, 'SC_GET_PLAYING_DATA_DAILY_CUP');
    assert.equal(r.listPlayingData.length, 4);
    for (const run of r.listPlayingData) {
      assert.equal(run.mi, list.listDailyCupInfo[2].id);
      assert.equal(run.mv, list.listDailyCupInfo[2].mapVersion);
      assert.ok(run.data.length > 100 && typeof run.pi === 'string' && typeof run.n === 'string');
    }
  });

  await t.test('an envelope sent as an object is read like JSON text', async () => {
    c.sendRaw({ name: 'CS_GET_TEXT_NOTIFY', body: {} });
    const r = await c.next('SC_GET_TEXT_NOTIFY');
    assert.equal(r.text, srv.config.notice.text);
    assert.equal(r.moveToPosX, -1500);
    assert.equal(r.duration, 15);
  });

  await t.test('the logs land in their own tables under the session player', async () => {
    const logs = [
      ['CS_LOG_COIN', { type: 1, value: -500, where: 'Revive', detail: 'Mode_CUP_Level_3', mode: 1, level: 3 }, 'log_coin', { type: 1, value: -500, where_tag: 'Revive', detail: 'Mode_CUP_Level_3' }],
      ['CS_LOG_PLAY_EVENT2', { mode: 1, state: 1, mapId: 4, roundId: 1, carId: 2, posDie: 312, timePlay: 41, reason: 'OutOfFuel' }, 'log_play_event', { state: 1, map_id: 4, pos_die: 312, reason: 'OutOfFuel' }],
      ['CS_LOG_UI_EVENT2', { sceneId: 0, viewId: 7, uiId: 12, des: 'gem_pack_1', mode: 0, level: 2 }, 'log_ui_event', { view_id: 7, ui_id: 12, des: 'gem_pack_1' }],
      ['CS_LOG_ADS_EVENT2', { type: 1, complete: true, isInterInRewarded: false, where: 'Revive', mode: 1, level: 3 }, 'log_ads_event', { type: 1, complete: 1, is_inter_in_rewarded: 0 }],
      ['CS_LOG_PLAYING_DATA2', { mode: 1, level: 5, playingData: packedRun({ mv: 2 }) }, 'log_playing_data', { level: 5, map_version: 2 }],
      ['CS_LOG_GAME_DATA', { mapData: { level: 1 }, carData: { carId: 2 } }, 'log_game_data', { map_data: '{"level":1}' }],
    ];
    for (const [name, body] of logs) c.send(name, { playerId: 'someone-else', ...body });
    c.send('CS_PUSH_NOTIFICATION_TOKEN', { token: 'push-token-1' });
    for (const [name, , table, expected] of logs) {
      await eventually(async () => (await srv.server.store.logRows(table, me.playerId)).length === 1);
      const [row] = await srv.server.store.logRows(table, me.playerId);
      for (const [k, v] of Object.entries(expected)) assert.equal(row[k], v, `${name} ${k}`);
      assert.ok(Math.abs(row.created_at - Date.now()) < 10000);
    }
    const [logged] = await srv.server.store.logRows('log_playing_data', me.playerId);
    assert.equal(JSON.parse(logged.playing_data).pi, me.playerId, 'a logged run is the session player\'s');
    assert.ok(await silent(c, 'SC_LOG_COIN', 100));
  });

  await t.test('messages sent before the session wait for it', async () => {
    const late = connect(srv.url);
    await late.connected();
    late.send('CS_GET_TEXT_NOTIFY', {});
    late.send('CS_LOG_COIN', { type: 0, value: 7, where: 'PlayCup' });
    assert.ok(await silent(late, 'SC_GET_TEXT_NOTIFY', 200));
    const s = await late.request('CS_INIT_SESSION', {}, 'SC_INIT_SESSION');
    await late.next('SC_GET_TEXT_NOTIFY');
    await eventually(async () => (await srv.server.store.logRows('log_coin', s.playerId)).length === 1);
    late.close();
  });

  await t.test('a message sent with an acknowledgement is acknowledged once it is handled', async () => {
    const emitAck = (client, name, body) =>
      new Promise((resolve) => client.socket.emit('msg', JSON.stringify({ name, body }), (reply) => resolve(reply)));
    const run = { cupId: today.id, mapVersion: today.mapVersion, runId: 'acked-1', playingData: packedRun({ tp: 33 }) };
    assert.deepEqual(await emitAck(c, 'CS_FINISH_DAILY_CUP', run), { status: 0 });
    // By then the result is stored: a fresh look at the board shows it.
    const board = await srv.server.store.dailyBoard(today.id, today.mapVersion, { playerId: me.playerId, numTop: 3, numNearby: 0 });
    assert.equal(board.myRank.time_play, 33);
    assert.deepEqual(await emitAck(c, 'CS_FINISH_DAILY_CUP', { ...run, mapVersion: today.mapVersion + 1 }), { status: 2 });
    assert.deepEqual(await emitAck(c, 'CS_UPDATE_INFO', { playerInfo: { name: 'Acked' }, updateId: 'u-1' }), { status: 0 });
    assert.deepEqual(await emitAck(c, 'CS_GET_RANK', { type: 'cup' }), { status: 1, msg: 'invalid message' });
    // Before the session the acknowledgement waits for it.
    const early = connect(srv.url);
    await early.connected();
    let acked = false;
    const ack = new Promise((resolve) => early.socket.emit('msg', JSON.stringify({ name: 'CS_LOG_COIN', body: { value: 3, where: 'PlayCup' } }), (r) => { acked = true; resolve(r); }));
    await new Promise((r) => setTimeout(r, 150));
    assert.equal(acked, false);
    early.send('CS_INIT_SESSION', {});
    assert.deepEqual(await ack, { status: 0 });
    early.close();
  });

  await t.test('SC replies for unknown cups say so', async () => {
    const r = await c.request('CS_GET_RANK_FINISH_DAILY_CUP', { cupId: 5 }, 'SC_GET_RANK_FINISH_DAILY_CUP');
    assert.equal(r.status, 1);
    const p = await c.request('CS_GET_PLAYING_DATA_DAILY_CUP', { cupId: today.id, mapVersion: today.mapVersion + 7 }, 'SC_GET_PLAYING_DATA_DAILY_CUP');
    assert.equal(p.status, 2);
    assert.deepEqual(p.listPlayingData, []);
  });
});
