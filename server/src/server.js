'use strict';
// The game server: one Socket.IO endpoint with the event "msg" carrying {name, body} both ways,
// and plain HTTP beside it on the same port.
const http = require('http');
const crypto = require('crypto');
const { Server } = require('socket.io');
const { buildCatalogue } = require('./catalogue');
const { checkObject, SchemaError } = require('./schema');
const { Store } = require('./storage/store');
const { DailyCups, runScore, reachedDistance, implausible } = require('./daily');
const { createHttpHandler } = require('./http');
const { TokenBucket } = require('./ratelimit');
const names = require('./names');

const TYPE_CUP = 0;
const TYPE_ADVENTURE = 1;
const AREA_COUNTRY = 1;
const MODE_CUP = 1;
const MODE_DAILY_CUP = 2;
const SETTLE_EVERY_MS = 60000;

// The token is a bearer secret of 256 random bits: a plain SHA-256 of it is as good as any
// slow hash, and lets the session look the player up by it.
function tokenHash(token) {
  return crypto.createHash('sha256').update(token, 'utf8').digest('hex');
}

async function openStore(config) {
  let driver;
  if (config.databaseUrl) {
    const { PostgresDriver } = require('./storage/postgres');
    driver = new PostgresDriver(config.databaseUrl);
  } else {
    const { SqliteDriver } = require('./storage/sqlite');
    driver = new SqliteDriver(config.dataDir);
  }
  const store = new Store(driver);
  await store.init();
  return store;
}

function createLogger(config) {
  const lines = [];
  const log = (line) => {
    lines.push(line);
    if (lines.length > 2000) lines.splice(0, lines.length - 1000);
    if (!config.quiet) process.stdout.write(`${new Date().toISOString()} ${line}\n`);
  };
  log.lines = lines;
  return log;
}

function rankItem(row, kind) {
  if (!row) return undefined;
  const daily = kind === 'dailyCup';
  const overall = kind === 'daily';
  return {
    rank: row.rank,
    playerId: row.player_id,
    name: row.name,
    countryCode: row.country_code,
    goldMedal: daily ? 0 : overall ? row.daily_gold : row.gold,
    silverMedal: daily ? 0 : overall ? row.daily_silver : row.silver,
    bronzeMedal: daily ? 0 : overall ? row.daily_bronze : row.bronze,
    totalBestDistance: daily ? Math.floor(row.distance) : row.best_distance,
    totalBestTimePlay: daily ? row.time_play : row.best_time,
  };
}

function noRank(player) {
  return {
    rank: -1,
    playerId: player.player_id,
    name: player.name,
    countryCode: player.country_code,
    goldMedal: 0,
    silverMedal: 0,
    bronzeMedal: 0,
    totalBestDistance: 0,
    totalBestTimePlay: 0,
  };
}

async function createGameServer(config) {
  const log = createLogger(config);
  const store = await openStore(config);
  const daily = new DailyCups(config, store);
  const catalogue = buildCatalogue(config.limits);
  const limits = config.limits;
  const clock = config.clock || (() => Date.now());

  const ctx = { config, store, log };
  ctx.notice = async () => {
    const saved = await store.getSetting('notice');
    if (saved) {
      try {
        return JSON.parse(saved);
      } catch {
        // fall back to the config's notice
      }
    }
    return config.notice;
  };
  // A new notice reaches every client of every process (through the adapter when there are
  // several).
  ctx.setNotice = async (n) => {
    await store.setSetting('notice', JSON.stringify(n));
    io.emit('msg', envelope('SC_GET_TEXT_NOTIFY', { text: n.text, moveToPosX: n.moveToPosX, duration: n.duration }));
    log(`notice changed; sent to every client`);
  };

  const httpServer = http.createServer(createHttpHandler(ctx));
  const io = new Server(httpServer, {
    path: '/socket.io/',
    transports: ['websocket'],
    serveClient: false,
    maxHttpBufferSize: 1e6,
    pingInterval: config.pingInterval || 25000,
    pingTimeout: config.pingTimeout || 20000,
  });

  let redisClients = [];
  if (config.redisUrl) {
    const { createClient } = require('redis');
    const { createAdapter } = require('@socket.io/redis-adapter');
    const pub = createClient({ url: config.redisUrl });
    const sub = pub.duplicate();
    pub.on('error', (e) => log(`redis: ${e.message}`));
    sub.on('error', (e) => log(`redis: ${e.message}`));
    await Promise.all([pub.connect(), sub.connect()]);
    io.adapter(createAdapter(pub, sub));
    redisClients = [pub, sub];
  }

  function envelope(name, body) {
    return JSON.stringify({ name, body: { status: 0, msg: '', accessToken: '', ...body } });
  }

  const stats = { invalid: 0, handled: 0, floods: 0 };

  // ---- message handlers; `s` is the socket's session, s.player its bound player ----

  const numTopOf = (n) => (n < 0 ? limits.defaultRankTop : Math.min(n, limits.maxRankTop));
  const numNearbyOf = (n) => (n < 0 ? limits.defaultRankNearby : Math.min(n, limits.maxRankNearby));

  async function initSession(s, body, socket) {
    const now = clock();
    const info = body.playerInfo || {};
    const token = body.accessToken ?? info.accessToken ?? socket.handshake.auth?.token;
    let player;
    let presented;
    let resumed = false;
    if (typeof token === 'string' && token.length > 0 && token.length <= 512) {
      player = await store.findPlayerByTokenHash(tokenHash(token));
      if (player) [presented, resumed] = [token, true];
    }
    if (!player) {
      presented = crypto.randomBytes(32).toString('base64url');
      const country =
        names.countryFromLocale(body.locale ?? info.locale) ??
        (names.COUNTRIES.has(String(info.countryCode).toLowerCase()) ? String(info.countryCode).toLowerCase() : undefined) ??
        names.countryFromLocale(socket.handshake.headers['accept-language']) ??
        names.UNKNOWN;
      const fresh = { playerId: names.newPlayerId(), tokenHash: tokenHash(presented), name: names.generatedName(), countryCode: country, now };
      if (!(await store.createPlayer(fresh))) throw new Error('player id collision');
      player = await store.getPlayer(fresh.playerId);
      log(`socket ${socket.id}: new player ${player.player_id} (${player.country_code})`);
    }
    // A new player's card still has the id its device made up; a known one should carry ours.
    if (resumed && info.playerId && info.playerId !== player.player_id) {
      log(`socket ${socket.id}: card names player ${info.playerId}; session is ${player.player_id}`);
    }
    // The name is the server's until the player renames through an update.
    await store.updatePlayerInfo(player, { ...info, name: undefined }, now);
    s.player = { id: player.player_id, name: player.name, country: player.country_code };
    return {
      name: 'SC_INIT_SESSION',
      body: {
        playerId: player.player_id,
        name: player.name,
        countryCode: player.country_code,
        appConfig: config.appConfig,
        accessToken: presented,
      },
    };
  }

  async function updateInfo(s, body) {
    const player = await store.getPlayer(s.player.id);
    if (!player) return undefined;
    await store.updatePlayerInfo(player, body.playerInfo, clock());
    if (body.playerInfo.name) s.player.name = body.playerInfo.name;
    return undefined;
  }

  async function getRank(s, body) {
    const player = await store.getPlayer(s.player.id);
    const query = {
      playerId: player.player_id,
      countryCode: body.area === AREA_COUNTRY ? player.country_code : undefined,
      numTop: numTopOf(body.numTop),
      numNearby: numNearbyOf(body.numNearby),
    };
    let board;
    let kind;
    let status = 0;
    let msg = '';
    if (body.type === TYPE_CUP || body.type === TYPE_ADVENTURE) {
      kind = body.type === TYPE_CUP ? 'cup' : 'adventure';
      board = await store.playerBoard(kind, query);
    } else if (body.mapId >= 0) {
      kind = 'dailyCup';
      const cup = await daily.cup(body.mapId, clock());
      if (cup) board = await store.dailyBoard(cup.id, cup.mapVersion, query);
      else [status, msg] = [1, 'no such cup'];
    } else {
      kind = 'daily';
      board = await store.playerBoard('daily', query);
    }
    board = board || { listTop: [], listNearby: [] };
    return {
      name: 'SC_GET_RANK',
      body: {
        status,
        msg,
        playerId: player.player_id,
        area: body.area,
        type: body.type,
        mapId: body.mapId,
        listTop: board.listTop.map((r) => rankItem(r, kind)),
        listNearby: board.listNearby.map((r) => rankItem(r, kind)),
        myRank: board.myRank && board.myRank.rank > 0 ? rankItem(board.myRank, kind) : noRank(player),
      },
    };
  }

  async function cupBoard(player, cup, numTop) {
    const board = await store.dailyBoard(cup.id, cup.mapVersion, { playerId: player.id, numTop, numNearby: 0 });
    return {
      listTop: board.listTop.map((r) => rankItem(r, 'dailyCup')),
      myRank: board.myRank && board.myRank.rank > 0 ? rankItem(board.myRank, 'dailyCup') : noRank({ player_id: player.id, name: player.name, country_code: player.country }),
    };
  }

  async function rankFinishDailyCup(s, body) {
    const cup = await daily.cup(body.cupId, clock());
    const base = { playerId: s.player.id, cupId: body.cupId };
    if (!cup) return { name: 'SC_GET_RANK_FINISH_DAILY_CUP', body: { ...base, status: 1, msg: 'no such cup', listTop: [] } };
    const numTop = body.numTop < 0 ? 3 : Math.min(body.numTop, limits.maxRankTop);
    return { name: 'SC_GET_RANK_FINISH_DAILY_CUP', body: { ...base, ...(await cupBoard(s.player, cup, numTop)) } };
  }

  async function listDailyCup(s) {
    return { name: 'SC_GET_LIST_DAILY_CUP', body: { playerId: s.player.id, listDailyCupInfo: await daily.list(clock()) } };
  }

  async function playingDataDailyCup(s, body) {
    const cup = await daily.cup(body.cupId, clock());
    const base = { playerId: s.player.id, cupId: body.cupId, listPlayingData: [] };
    if (!cup) return { name: 'SC_GET_PLAYING_DATA_DAILY_CUP', body: { ...base, status: 1, msg: 'no such cup' } };
    if (body.mapVersion !== cup.mapVersion) {
      return { name: 'SC_GET_PLAYING_DATA_DAILY_CUP', body: { ...base, status: 2, msg: 'the map of this cup changed' } };
    }
    const runs = await daily.runsFor(cup, s.player.id, config.remoteConfig.numBotRacing);
    return { name: 'SC_GET_PLAYING_DATA_DAILY_CUP', body: { ...base, listPlayingData: runs } };
  }

  // A run as stored and handed out: under the session's player, on the cup it was raced on.
  function ownRun(s, pd, mapId, mapVersion) {
    return { ...pd, pi: s.player.id, n: s.player.name, cc: s.player.country, mi: mapId, mv: mapVersion };
  }

  async function finishDailyCup(s, body, socket) {
    const now = clock();
    const pd = body.playingData;
    const runId =
      body.runId ??
      `h:${crypto
        .createHash('sha256')
        .update([s.player.id, body.cupId, pd.data, pd.actionData, pd.tp, pd.dst, pd.st].join('\n'))
        .digest('base64url')}`;
    const reply = (status, msg, extra = {}) => ({
      name: 'SC_FINISH_DAILY_CUP',
      body: { status, msg, playerId: s.player.id, cupId: body.cupId, runId, listTop: [], ...extra },
    });
    const cup = await daily.cup(body.cupId, now);
    if (!cup) return reply(1, 'no such cup');
    if (body.mapVersion !== cup.mapVersion) return reply(2, 'the map of this cup changed', await cupBoard(s.player, cup, 3));
    if (!daily.acceptsFinish(cup, now)) return reply(3, 'the cup is not open', await cupBoard(s.player, cup, 3));
    const score = runScore(cup.type, pd, cup.map.distance);
    if (score === undefined) return reply(4, 'not a finished run', await cupBoard(s.player, cup, 3));
    const doubt = implausible(pd, cup.map.distance);
    if (doubt) {
      log(`socket ${socket.id}: run of ${s.player.id} on cup ${cup.id} refused: ${doubt}`);
      return reply(5, 'the run does not hold together', await cupBoard(s.player, cup, 3));
    }
    const { booked } = await store.bookDailyRun({
      runId,
      cupId: cup.id,
      mapVersion: cup.mapVersion,
      playerId: s.player.id,
      countryCode: s.player.country,
      score,
      timePlay: pd.tp,
      distance: reachedDistance(pd, cup.map.distance),
      state: pd.st,
      carId: pd.ci,
      playingData: JSON.stringify(ownRun(s, pd, cup.id, cup.mapVersion)),
      now,
    });
    return reply(0, booked ? 'booked' : 'already booked', await cupBoard(s.player, cup, 3));
  }

  async function getPlayingData(s, body) {
    const base = { playerId: s.player.id, mode: body.mode, mapId: body.mapId, mapVersion: body.mapVersion };
    const n = config.remoteConfig.numBotRacing;
    let runs = [];
    if (body.mode === MODE_DAILY_CUP) {
      const cup = await daily.cup(body.mapId, clock());
      if (cup && cup.mapVersion === body.mapVersion) runs = await daily.runsFor(cup, s.player.id, n);
    } else if (body.mode === MODE_CUP) {
      for (const row of await store.recentCupRuns(MODE_CUP, body.mapId, body.mapVersion, n * 4)) {
        if (row.player_id === s.player.id || runs.some((r) => r.pi === row.player_id)) continue;
        try {
          runs.push(JSON.parse(row.playing_data));
        } catch {
          // checked when logged
        }
        if (runs.length >= n) break;
      }
    }
    return { name: 'SC_GET_PLAYING_DATA', body: { ...base, listPlayingData: runs } };
  }

  async function textNotify() {
    const n = await ctx.notice();
    return { name: 'SC_GET_TEXT_NOTIFY', body: { text: n.text, moveToPosX: n.moveToPosX, duration: n.duration } };
  }

  const logOnly = (fn) => async (s, body) => {
    await fn(s.player.id, body, clock());
    return undefined;
  };

  const HANDLERS = {
    CS_INIT_SESSION: initSession,
    CS_UPDATE_INFO: updateInfo,
    CS_GET_RANK: getRank,
    CS_GET_RANK_FINISH_DAILY_CUP: rankFinishDailyCup,
    CS_GET_LIST_DAILY_CUP: listDailyCup,
    CS_GET_PLAYING_DATA_DAILY_CUP: playingDataDailyCup,
    CS_FINISH_DAILY_CUP: finishDailyCup,
    CS_GET_PLAYING_DATA: getPlayingData,
    CS_GET_TEXT_NOTIFY: textNotify,
    CS_LOG_COIN: logOnly((p, b, now) => store.logCoin(p, b, now)),
    CS_LOG_PLAY_EVENT2: logOnly((p, b, now) => store.logPlayEvent(p, b, now)),
    CS_LOG_UI_EVENT2: logOnly((p, b, now) => store.logUiEvent(p, b, now)),
    CS_LOG_ADS_EVENT2: logOnly((p, b, now) => store.logAdsEvent(p, b, now)),
    CS_LOG_PLAYING_DATA2: async (s, b) => {
      const pd = ownRun(s, b.playingData, b.level, b.playingData.mv);
      await store.logPlayingData(s.player.id, b, JSON.stringify(pd), clock());
      return undefined;
    },
    CS_LOG_GAME_DATA: logOnly((p, b, now) => store.logGameData(p, b, now)),
    CS_PUSH_NOTIFICATION_TOKEN: logOnly((p, b, now) => store.savePushToken(p, b.token, now)),
  };

  // ---- the envelope ----

  // The argument of "msg" as {name, body}, or the reason it is not one.
  function readEnvelope(arg) {
    let env = arg;
    if (typeof arg === 'string') {
      if (Buffer.byteLength(arg, 'utf8') > limits.maxMessageBytes) return { error: `larger than ${limits.maxMessageBytes} bytes` };
      try {
        env = JSON.parse(arg);
      } catch {
        return { error: 'envelope is not JSON' };
      }
    } else if (arg !== null && typeof arg === 'object' && !Array.isArray(arg)) {
      if (JSON.stringify(arg).length > limits.maxMessageBytes) return { error: `larger than ${limits.maxMessageBytes} bytes` };
    } else {
      return { error: 'argument is neither JSON text nor an object' };
    }
    if (env === null || typeof env !== 'object' || Array.isArray(env)) return { error: 'envelope is not an object' };
    if (typeof env.name !== 'string') return { error: 'envelope has no name' };
    const rule = catalogue[env.name];
    if (!rule || !Object.prototype.hasOwnProperty.call(catalogue, env.name)) {
      return { error: `unknown message ${JSON.stringify(env.name.slice(0, 64))}` };
    }
    let body = env.body ?? {};
    if (typeof body === 'string') {
      try {
        body = JSON.parse(body);
      } catch {
        return { error: `${env.name}: body is not JSON` };
      }
    }
    try {
      return { name: env.name, body: checkObject(rule, body, '') };
    } catch (e) {
      if (e instanceof SchemaError) return { error: `${env.name}: ${e.message}` };
      throw e;
    }
  }

  io.on('connection', (socket) => {
    const s = { player: undefined, pending: [], chain: Promise.resolve() };
    const bucket = new TokenBucket(limits.messagesPerSecond, limits.burst);
    let waitTimer;

    // A client that asks for an acknowledgement gets it once the message is handled (stored,
    // booked or refused for good), so it may forget the message; a failure leaves it unanswered
    // and the client sends it again.
    const run = (name, body, ack) => {
      s.chain = s.chain.then(async () => {
        try {
          const out = await HANDLERS[name](s, body, socket);
          stats.handled += 1;
          if (ack) ack({ status: out ? out.body.status ?? 0 : 0 });
          if (out && socket.connected) socket.emit('msg', envelope(out.name, out.body));
          if (name === 'CS_INIT_SESSION') {
            clearTimeout(waitTimer);
            const waiting = s.pending.splice(0);
            for (const m of waiting) run(m.name, m.body, m.ack);
          }
        } catch (e) {
          log(`socket ${socket.id}: ${name} failed: ${e.message}`);
        }
      });
    };

    socket.on('msg', (...args) => {
      const ack = typeof args[args.length - 1] === 'function' ? args.pop() : undefined;
      if (!bucket.take()) {
        stats.floods += 1;
        log(`socket ${socket.id}: more than ${limits.messagesPerSecond} messages a second; disconnected`);
        socket.disconnect(true);
        return;
      }
      const m = readEnvelope(args[0]);
      if (m.error) {
        stats.invalid += 1;
        log(`socket ${socket.id}: invalid message dropped: ${m.error}`);
        // Sending it again would not make it valid.
        if (ack) ack({ status: 1, msg: 'invalid message' });
        return;
      }
      if (m.name !== 'CS_INIT_SESSION' && !s.player) {
        // A client flushes what it queued offline before it opens its session: keep it until then.
        if (s.pending.length >= limits.pendingBeforeSession) {
          log(`socket ${socket.id}: ${m.name} before any session, queue full; dropped`);
          return;
        }
        s.pending.push({ ...m, ack });
        if (!waitTimer) {
          waitTimer = setTimeout(() => {
            if (s.player || s.pending.length === 0) return;
            log(`socket ${socket.id}: no session after ${limits.sessionWaitMs} ms; ${s.pending.length} messages dropped`);
            s.pending.length = 0;
          }, limits.sessionWaitMs);
          waitTimer.unref();
        }
        return;
      }
      run(m.name, m.body, ack);
    });
    socket.on('disconnect', () => clearTimeout(waitTimer));
  });

  const settle = async () => {
    try {
      for (const { cupId, podium } of await daily.settle(clock())) log(`cup ${cupId} closed: medals to ${podium.join(', ')}`);
    } catch (e) {
      log(`settling cups failed: ${e.message}`);
    }
  };
  const settleTimer = setInterval(settle, SETTLE_EVERY_MS);
  settleTimer.unref();

  const server = {
    io,
    httpServer,
    store,
    daily,
    log,
    stats,
    settle,
    port: undefined,
    listen(port = config.port, host = config.host) {
      return new Promise((resolve, reject) => {
        httpServer.once('error', reject);
        httpServer.listen(port, host, () => {
          httpServer.off('error', reject);
          server.port = httpServer.address().port;
          log(`listening on ${host}:${server.port} (${config.databaseUrl ? 'PostgreSQL' : `SQLite in ${config.dataDir}`}${config.redisUrl ? ', Redis adapter' : ''})`);
          settle();
          resolve(server.port);
        });
      });
    },
    async close() {
      clearInterval(settleTimer);
      // Closing the transports (not the sockets) lets clients see a lost connection and come
      // back: a client told "server disconnect" would not reconnect to the restarted server.
      await new Promise((resolve) => io.close(() => resolve()));
      await Promise.all(redisClients.map((c) => c.quit().catch(() => {})));
      await store.close();
    },
  };
  return server;
}

module.exports = { createGameServer, tokenHash };
