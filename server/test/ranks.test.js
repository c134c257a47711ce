'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startServer, connect, packedRun } = require('./helpers');

// Players with these cards, in this order (earlier ones reach their result first).
async function field(srv, cards) {
  const out = [];
  for (const [name, stat, locale] of cards) {
    const c = connect(srv.url);
    const s = await c.session({ playerInfo: { statData: stat }, locale });
    c.send('CS_UPDATE_INFO', { playerInfo: { name, statData: stat } });
    await c.request('CS_GET_TEXT_NOTIFY', {}, 'SC_GET_TEXT_NOTIFY'); // the update is in
    out.push({ c, s, name });
  }
  return out;
}

const medals = (g, s, b) => ({ goldMedal: g, silverMedal: s, bronzeMedal: b });
const rows = (list) => list.map((r) => [r.name, r.rank]);

test('boards rank equal results alike and list who got there first', async (t) => {
  const srv = await startServer();
  t.after(() => srv.close());
  const ps = await field(srv, [
    ['Ana', medals(5, 0, 0), 'es_ES'],
    ['Ben', medals(3, 2, 0), 'en_US'],
    ['Cid', medals(3, 2, 0), 'es_ES'],
    ['Dan', medals(3, 1, 9), 'en_US'],
    ['Eve', medals(0, 0, 0), 'es_ES'],
    ['Fay', medals(3, 2, 0), 'en_US'],
  ]);
  t.after(() => ps.forEach((p) => p.c.close()));
  const [ana, ben, cid, dan, eve, fay] = ps;

  await t.test('world cup board: gold first, then silver, then bronze; ties share a rank', async () => {
    const r = await dan.c.request('CS_GET_RANK', { area: 0, type: 0 }, 'SC_GET_RANK');
    assert.deepEqual(rows(r.listTop), [['Ana', 1], ['Ben', 2], ['Cid', 2], ['Fay', 2], ['Dan', 5], ['Eve', 6]]);
    assert.equal(r.myRank.rank, 5);
    assert.equal(r.myRank.bronzeMedal, 9);
  });

  await t.test('a tied player sees its shared rank, and nearby rows around it', async () => {
    const r = await cid.c.request('CS_GET_RANK', { area: 0, type: 0, numNearby: 3 }, 'SC_GET_RANK');
    assert.equal(r.myRank.rank, 2);
    assert.deepEqual(rows(r.listNearby), [['Ana', 1], ['Cid', 2], ['Ben', 2]]);
    const e = await eve.c.request('CS_GET_RANK', { area: 0, type: 0, numNearby: 5, numTop: 2 }, 'SC_GET_RANK');
    assert.deepEqual(rows(e.listTop), [['Ana', 1], ['Ben', 2]]);
    assert.deepEqual(rows(e.listNearby), [['Fay', 2], ['Dan', 5], ['Eve', 6]]);
    const top = await ana.c.request('CS_GET_RANK', { area: 0, type: 0, numNearby: 3 }, 'SC_GET_RANK');
    assert.deepEqual(rows(top.listNearby), [['Ana', 1], ['Ben', 2], ['Cid', 2]]);
  });

  await t.test('country board: only the player\'s country, ranked among itself', async () => {
    const r = await fay.c.request('CS_GET_RANK', { area: 1, type: 0 }, 'SC_GET_RANK');
    assert.deepEqual(rows(r.listTop), [['Ben', 1], ['Fay', 1], ['Dan', 3]]);
    assert.equal(r.myRank.rank, 1);
    assert.equal(r.myRank.countryCode, 'us');
  });

  await t.test('adventure board: distance, then less time', async () => {
    const cards = [[ana, 500, 90], [ben, 800, 120], [cid, 800, 100], [dan, 800, 100]];
    for (const [p, d, tp] of cards) {
      p.c.send('CS_UPDATE_INFO', { playerInfo: { statData: { totalBestDistance: d, totalBestTimePlay: tp } } });
      await p.c.request('CS_GET_TEXT_NOTIFY', {}, 'SC_GET_TEXT_NOTIFY');
      await new Promise((r) => setTimeout(r, 3)); // Cid reaches 800 m in 100 s before Dan does
    }
    const r = await ana.c.request('CS_GET_RANK', { area: 0, type: 1, numTop: 4 }, 'SC_GET_RANK');
    assert.deepEqual(rows(r.listTop), [['Cid', 1], ['Dan', 1], ['Ben', 3], ['Ana', 4]]);
    assert.deepEqual(r.listTop.map((x) => x.totalBestDistance), [800, 800, 800, 500]);
  });

  await t.test('daily-cup board: equal times share a rank; no result is rank -1', async () => {
    const { listDailyCupInfo } = await ana.c.request('CS_GET_LIST_DAILY_CUP', {}, 'SC_GET_LIST_DAILY_CUP');
    const now = Date.now();
    const cup = listDailyCupInfo.find((x) => x.timeStart <= now && now <= x.timeExpired);
    for (const [p, tp] of [[ana, 61.2], [ben, 55], [cid, 61.2]]) {
      await p.c.request('CS_FINISH_DAILY_CUP', { cupId: cup.id, mapVersion: cup.mapVersion, runId: `d-${p.name}`, playingData: packedRun({ tp, dst: 500 + tp }) }, 'SC_FINISH_DAILY_CUP');
    }
    const r = await cid.c.request('CS_GET_RANK_FINISH_DAILY_CUP', { cupId: cup.id, numTop: 6 }, 'SC_GET_RANK_FINISH_DAILY_CUP');
    // Finished runs: on a time cup and on a distance cup alike (a finish is the whole map), the
    // quicker is ahead.
    assert.deepEqual(rows(r.listTop), [['Ben', 1], ['Ana', 2], ['Cid', 2]]);
    assert.equal(r.myRank.rank, 2);
    const none = await eve.c.request('CS_GET_RANK_FINISH_DAILY_CUP', { cupId: cup.id }, 'SC_GET_RANK_FINISH_DAILY_CUP');
    assert.equal(none.listTop.length, 3);
    assert.equal(none.myRank.rank, -1);
    assert.equal(none.myRank.playerId, eve.s.playerId);
  });
});

test('rank lists follow their limits', async (t) => {
  const srv = await startServer({ limits: { defaultRankTop: 3, maxRankTop: 4, defaultRankNearby: 3, maxRankNearby: 5 } });
  t.after(() => srv.close());
  const cards = [];
  for (let i = 0; i < 8; ++i) cards.push([`P${i}`, medals(i, 0, 0)]);
  const ps = await field(srv, cards);
  t.after(() => ps.forEach((p) => p.c.close()));
  const cases = [
    [{}, 3, 3],
    [{ numTop: 2, numNearby: 1 }, 2, 1],
    [{ numTop: 50, numNearby: 50 }, 4, 5],
    [{ numTop: 0, numNearby: 0 }, 0, 0],
  ];
  for (const [ask, top, nearby] of cases) {
    const r = await ps[3].c.request('CS_GET_RANK', { area: 0, type: 0, ...ask }, 'SC_GET_RANK');
    assert.equal(r.listTop.length, top, JSON.stringify(ask));
    assert.equal(r.listNearby.length, nearby, JSON.stringify(ask));
    assert.equal(r.myRank.rank, 5);
  }
});
