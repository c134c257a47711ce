'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const Database = require('better-sqlite3');
const { startServer, connect, eventually } = require('./helpers');

test('sessions and the access-token rule', async (t) => {
  const srv = await startServer();
  t.after(() => srv.close());

  await t.test('a first session gets an id, a generated name, a country from the locale and a token', async () => {
    const c = connect(srv.url);
    const r = await c.session({ playerInfo: { playerId: '', name: 'Player' }, locale: 'pt_BR' });
    c.close();
    assert.equal(r.status, 0);
    assert.match(r.playerId, /^P[A-Za-z0-9_-]{12}$/);
    assert.ok(r.name.length >= 3 && r.name.length <= 24 && r.name !== 'Player');
    assert.equal(r.countryCode, 'br');
    assert.ok(r.accessToken.length >= 40);
    assert.deepEqual(r.appConfig, { logPlayEvent: true, logUIEvent: true });
  });

  await t.test('country: locale forms, the card, the handshake language, then unknown', async () => {
    const cases = [
      [{ locale: 'en-GB' }, 'gb'],
      [{ locale: 'vi_VN' }, 'vn'],
      [{ locale: 'de_DE.UTF-8' }, 'de'],
      [{ locale: 'C.UTF-8' }, 'unknown'],
      [{}, 'fr', { extraHeaders: { 'Accept-Language': 'fr-FR,fr;q=0.9' } }],
      [{ playerInfo: { countryCode: 'JP' } }, 'jp'],
      [{ locale: 'xx_ZZ' }, 'unknown'],
      [{}, 'unknown'],
    ];
    for (const [body, expected, opts] of cases) {
      const c = connect(srv.url, opts);
      const r = await c.session(body);
      c.close();
      assert.equal(r.countryCode, expected, JSON.stringify(body));
    }
  });

  await t.test('the token brings back the same player, from the body, the card or the handshake', async () => {
    const a = connect(srv.url);
    const first = await a.session();
    a.close();
    const ways = [
      [{ accessToken: first.accessToken }, {}],
      [{ playerInfo: { accessToken: first.accessToken } }, {}],
      [{}, { auth: { token: first.accessToken } }],
    ];
    for (const [body, opts] of ways) {
      const c = connect(srv.url, opts);
      const again = await c.session(body);
      c.close();
      assert.equal(again.playerId, first.playerId);
      assert.equal(again.name, first.name);
      assert.equal(again.accessToken, first.accessToken);
    }
  });

  await t.test("a client presenting another player's id, or a wrong token, gets a player of its own", async () => {
    const a = connect(srv.url);
    const victim = await a.session();
    a.close();
    for (const body of [
      { playerInfo: { playerId: victim.playerId, name: victim.name } },
      { playerInfo: { playerId: victim.playerId }, accessToken: `${victim.accessToken}x` },
    ]) {
      const b = connect(srv.url);
      const intruder = await b.session(body);
      b.close();
      assert.notEqual(intruder.playerId, victim.playerId);
      assert.notEqual(intruder.accessToken, victim.accessToken);
    }
  });

  await t.test('later bodies cannot act as another player', async () => {
    const a = connect(srv.url);
    const victim = await a.session({ playerInfo: { statData: { goldMedal: 2 } } });
    const b = connect(srv.url);
    const intruder = await b.session();
    // A rename and a result posted with the victim's id land on the intruder.
    b.send('CS_UPDATE_INFO', { playerInfo: { playerId: victim.playerId, name: 'Renamed', statData: { goldMedal: 99 } } });
    b.send('CS_LOG_COIN', { playerId: victim.playerId, type: 0, value: 1000000, where: 'PlayCup' });
    const rank = await a.request('CS_GET_RANK', { playerId: victim.playerId, area: 0, type: 0 }, 'SC_GET_RANK');
    await eventually(async () => (await srv.server.store.logRows('log_coin', intruder.playerId)).length === 1);
    const mine = rank.listTop.find((r) => r.playerId === victim.playerId);
    const theirs = rank.listTop.find((r) => r.playerId === intruder.playerId);
    assert.equal(mine.name, victim.name);
    assert.equal(mine.goldMedal, 2);
    assert.equal(theirs.name, 'Renamed');
    assert.equal(theirs.goldMedal, 99);
    assert.equal((await srv.server.store.logRows('log_coin', victim.playerId)).length, 0);
    a.close();
    b.close();
  });

  await t.test('the token is kept only as a hash and never logged', async () => {
    const c = connect(srv.url);
    const r = await c.session();
    c.close();
    const db = new Database(path.join(srv.config.dataDir, 'dunehop.sqlite'), { readonly: true });
    const row = db.prepare('SELECT * FROM players WHERE player_id = ?').get(r.playerId);
    db.close();
    assert.ok(row);
    for (const value of Object.values(row)) assert.ok(!String(value).includes(r.accessToken));
    assert.match(row.token_hash, /^[0-9a-f]{64}$/);
    assert.ok(!srv.server.log.lines.some((l) => l.includes(r.accessToken)));
    const files = fs.readdirSync(srv.config.dataDir).map((f) => fs.readFileSync(path.join(srv.config.dataDir, f)));
    assert.ok(files.every((bytes) => !bytes.includes(Buffer.from(r.accessToken))));
  });
});
