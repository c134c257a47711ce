'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const Database = require('better-sqlite3');
const { startServer, connect } = require('./helpers');

const REMOTE_KEYS = ['lastVersion', 'enableLogServer', 'maxCoinEachRewadedUpgradeCar', 'maxUpgradeToFreeUpgradeCar2', 'enableLogAttribution',
  'enableShowInterInRewarded', 'enableCheatInter', 'enableIntersitital', 'timeStartShowInterstitial', 'levelStartShowInterstitial',
  'timeBetweenShowInterstitial', 'timeBetweenShowInterstitialAfterRewarded', 'enableBanner', 'timeStartShowBanner', 'numReviveFree',
  'minLevelToShowInterWhenDie', 'enablePlayingData', 'enableLogPlayingData', 'numBotRacing', 'maxLengthPlayingData', 'enableRate',
  'minLevelToRate', 'timeBetweenShowRate', 'assetbundleArr'];

test('HTTP beside the socket', async (t) => {
  const bundles = fs.mkdtempSync(path.join(os.tmpdir(), 'dunehop-bundles-'));
  fs.mkdirSync(path.join(bundles, 'dunehop', 'AndroidV48'), { recursive: true });
  fs.writeFileSync(path.join(bundles, 'dunehop', 'AndroidV48', 'level'), Buffer.from([1, 2, 3, 250]));
  fs.writeFileSync(path.join(bundles, 'dunehop', 'AndroidV48', 'level.manifest'), 'CRC: 42\n');
  fs.writeFileSync(path.join(bundles, '.secret'), 'no');
  const outside = path.join(os.tmpdir(), `dunehop-outside-${process.pid}`);
  fs.writeFileSync(outside, 'outside');
  fs.symlinkSync(outside, path.join(bundles, 'link'));
  const srv = await startServer({ bundlesDir: bundles, adminToken: 'operator-secret', remoteConfig: { numBotRacing: 5, enableBanner: true } });
  t.after(async () => {
    await srv.close();
    fs.rmSync(bundles, { recursive: true, force: true });
    fs.rmSync(outside, { force: true });
  });
  const url = (p) => `${srv.url}${p}`;

  await t.test('GET /remote-config: every key, switches as 1 or 0, the package list as JSON text', async () => {
    const res = await fetch(url('/remote-config'));
    assert.equal(res.status, 200);
    const body = await res.json();
    for (const k of REMOTE_KEYS) assert.ok(k in body, k);
    assert.equal(body.numBotRacing, 5);
    assert.equal(body.enableBanner, 1);
    assert.equal(body.enableCheatInter, 0);
    assert.deepEqual(JSON.parse(body.assetbundleArr), ['gameconfig', 'level']);
    assert.ok(!('serverUrl' in body) && !('assetbundleUrl' in body), 'unset addresses are left to the game');
  });

  await t.test('GET /bundles/: files inside the folder only', async () => {
    const level = await fetch(url('/bundles/dunehop/AndroidV48/level'));
    assert.equal(level.status, 200);
    assert.deepEqual([...new Uint8Array(await level.arrayBuffer())], [1, 2, 3, 250]);
    assert.equal(await (await fetch(url('/bundles/dunehop/AndroidV48/level.manifest'))).text(), 'CRC: 42\n');
    for (const p of ['/bundles/../package.json', '/bundles/%2e%2e/package.json', '/bundles/dunehop/%2e%2e/%2e%2e/config.json',
      '/bundles/.secret', '/bundles/link', '/bundles/dunehop', '/bundles/nothing', '/bundles/%00']) {
      assert.equal((await fetch(url(p))).status, 404, p);
    }
  });

  await t.test('POST /analytics: batches stored, bad ones refused whole', async () => {
    const post = (body, type = 'application/json') => fetch(url('/analytics'), { method: 'POST', headers: { 'Content-Type': type }, body });
    const ok = await post(JSON.stringify({ installId: 'dev-1', events: [
      { kind: 'analytics', name: 'level_start', time: 1766700000000, params: { level: 3 } },
      { kind: 'attribution', name: 'abc123' },
    ] }));
    assert.equal(ok.status, 200);
    assert.deepEqual(await ok.json(), { status: 0, accepted: 2 });
    // The game's journals post this shape: a source and its lines.
    const journal = await post(JSON.stringify({ source: 'attribution', events: [
      { time: 1766700000001, session: 'a1b2c3d4e5f60718', app: 'dunehop-app', environment: 'sandbox', token: 'ev7tok' },
    ] }));
    assert.equal(journal.status, 200);
    const lines = await post('{"name":"race_end","params":{"reason":"OutOfFuel"}}\n{"kind":"attribution","name":"x9"}\n', 'application/x-ndjson');
    assert.equal(lines.status, 200);
    const refused = [
      ['{not json', 400],
      [JSON.stringify({ events: [{ name: 'has space' }] }), 400],
      [JSON.stringify({ events: [{ name: 'ok', kind: 'other' }] }), 400],
      [JSON.stringify({ events: [{ name: 'ok', params: { a: 'x'.repeat(5000) } }] }), 400],
      [JSON.stringify({ events: Array(501).fill({ name: 'e' }) }), 413],
      [JSON.stringify({ events: [{ name: 'big', params: { a: 'y'.repeat(300000) } }] }), 413],
      [JSON.stringify({ nothing: 1 }), 400],
      [JSON.stringify({ source: 'ads', events: [{ name: 'x' }] }), 400],
    ];
    for (const [body, status] of refused) assert.equal((await post(body)).status, status, body.slice(0, 60));
    const db = new Database(path.join(srv.config.dataDir, 'dunehop.sqlite'), { readonly: true });
    const rows = db.prepare('SELECT kind, name, event_time, install_id, params FROM analytics_events ORDER BY id').all();
    db.close();
    assert.deepEqual(rows.map((r) => [r.kind, r.name]), [['analytics', 'level_start'], ['attribution', 'abc123'], ['attribution', 'ev7tok'], ['analytics', 'race_end'], ['attribution', 'x9']]);
    assert.equal(rows[2].install_id, 'a1b2c3d4e5f60718');
    assert.deepEqual(JSON.parse(rows[2].params), { app: 'dunehop-app', environment: 'sandbox' });
    assert.equal(rows[0].install_id, 'dev-1');
    assert.equal(rows[0].event_time, 1766700000000);
    assert.deepEqual(JSON.parse(rows[0].params), { level: 3 });
  });

  await t.test('POST /admin/notice: needs the operator token, then reaches connected clients', async () => {
    const c = connect(srv.url);
    await c.session();
    const post = (auth) => fetch(url('/admin/notice'), { method: 'POST', headers: auth ? { Authorization: auth } : {}, body: JSON.stringify({ text: 'Servers restart at noon' }) });
    assert.equal((await post()).status, 404);
    assert.equal((await post('Bearer wrong')).status, 404);
    assert.equal((await post('Bearer operator-secret')).status, 200);
    const pushed = await c.next('SC_GET_TEXT_NOTIFY');
    assert.equal(pushed.text, 'Servers restart at noon');
    const asked = await c.request('CS_GET_TEXT_NOTIFY', {}, 'SC_GET_TEXT_NOTIFY');
    assert.equal(asked.text, 'Servers restart at noon');
    assert.equal(asked.duration, 15);
    c.close();
  });

  await t.test('unknown paths and methods are 404', async () => {
    assert.equal((await fetch(url('/nothing'))).status, 404);
    assert.equal((await fetch(url('/remote-config'), { method: 'DELETE' })).status, 404);
  });
});
