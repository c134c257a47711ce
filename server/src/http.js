'use strict';
// Plain HTTP on the game port: the remote settings, the content packages, the analytics
// batches of the game, an operator's notice, and a health check.
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const { TokenBucket } = require('./ratelimit');

const EVENT_NAME = /^[A-Za-z0-9_.:\-]{1,64}$/;
const CONTROL = /[\u0000-\u001f\u007f]/;

function send(res, code, body, headers = {}) {
  const text = typeof body === 'string' ? body : JSON.stringify(body);
  res.writeHead(code, {
    'Content-Type': typeof body === 'string' ? 'text/plain; charset=utf-8' : 'application/json; charset=utf-8',
    'Content-Length': Buffer.byteLength(text),
    'Cache-Control': 'no-store',
    ...headers,
  });
  res.end(text);
}

// Remote values as the game's remote-settings reader takes them: switches as 1 or 0, the
// package list as JSON text; empty addresses are left out so the game keeps its own.
function remoteConfigBody(config) {
  const out = {};
  const publicUrl = (config.publicUrl || '').replace(/\/+$/, '');
  for (const [key, value] of Object.entries(config.remoteConfig)) {
    if (typeof value === 'boolean') out[key] = value ? 1 : 0;
    else if (Array.isArray(value)) out[key] = JSON.stringify(value);
    else out[key] = value;
  }
  if (!out.serverUrl && publicUrl) out.serverUrl = `${publicUrl}/socket.io/`;
  if (!out.assetbundleUrl && publicUrl) out.assetbundleUrl = `${publicUrl}/bundles/dunehop/AndroidV48/`;
  for (const key of ['serverUrl', 'storeUrl', 'assetbundleUrl']) if (out[key] === '') delete out[key];
  return out;
}

function readBody(req, limit) {
  return new Promise((resolve, reject) => {
    const declared = Number(req.headers['content-length']);
    if (Number.isFinite(declared) && declared > limit) {
      reject(Object.assign(new Error('body too large'), { code: 413 }));
      req.resume();
      return;
    }
    const chunks = [];
    let size = 0;
    req.on('data', (c) => {
      size += c.length;
      if (size > limit) {
        reject(Object.assign(new Error('body too large'), { code: 413 }));
        req.destroy();
        return;
      }
      chunks.push(c);
    });
    req.on('end', () => resolve(Buffer.concat(chunks).toString('utf8')));
    req.on('error', reject);
  });
}

// One analytics or attribution event; throws with the reason when it is not one.
// An attribution event names itself by its token, and carries its app and environment.
const ATTRIBUTION_FIELDS = ['app', 'environment'];

function checkEvent(e, i, limits, source) {
  const bad = (why) => {
    throw Object.assign(new Error(`events[${i}]: ${why}`), { code: 400 });
  };
  if (e === null || typeof e !== 'object' || Array.isArray(e)) bad('expected an object');
  const kind = e.kind ?? source ?? 'analytics';
  if (kind !== 'analytics' && kind !== 'attribution') bad('kind must be "analytics" or "attribution"');
  const name = e.name ?? e.token;
  if (typeof name !== 'string' || !EVENT_NAME.test(name)) bad('name must be 1-64 letters, digits or _.:-');
  if (e.time !== undefined && !(Number.isSafeInteger(e.time) && e.time >= 0)) bad('time must be milliseconds');
  const installId = e.installId ?? e.session;
  if (installId !== undefined && (typeof installId !== 'string' || installId.length > 64 || CONTROL.test(installId)))
    bad('installId (or session) must be a text of at most 64 characters');
  let params = e.params;
  if (params !== undefined && (params === null || typeof params !== 'object' || Array.isArray(params))) bad('params must be an object');
  for (const key of ATTRIBUTION_FIELDS) {
    if (e[key] === undefined) continue;
    if (typeof e[key] !== 'string' || e[key].length > 128) bad(`${key} must be a text of at most 128 characters`);
    params = { ...params, [key]: e[key] };
  }
  if (params !== undefined && JSON.stringify(params).length > limits.analyticsMaxParamBytes) bad('params too large');
  return { kind, name, time: e.time, installId, params };
}

// The body: {"source":..., "events":[...]} or a bare array, as JSON; or one event object per line.
function parseAnalytics(text, contentType, limits) {
  let events;
  let source;
  if (/ndjson|text\/plain/.test(contentType || '')) {
    events = text
      .split('\n')
      .filter((l) => l.trim() !== '')
      .map((l) => JSON.parse(l));
  } else {
    const body = JSON.parse(text);
    events = Array.isArray(body) ? body : body && body.events;
    if (!Array.isArray(events)) throw Object.assign(new Error('expected {"events": [...]}'), { code: 400 });
    source = Array.isArray(body) ? undefined : body.source;
    if (source !== undefined && source !== 'analytics' && source !== 'attribution')
      throw Object.assign(new Error('source must be "analytics" or "attribution"'), { code: 400 });
    const installId = body.installId;
    if (installId !== undefined) events = events.map((e) => (e && typeof e === 'object' && e.installId === undefined ? { ...e, installId } : e));
  }
  if (events.length > limits.analyticsMaxEvents)
    throw Object.assign(new Error(`more than ${limits.analyticsMaxEvents} events`), { code: 413 });
  return events.map((e, i) => checkEvent(e, i, limits, source));
}

// resources under root only: no "..", no hidden files, no links out of it.
function bundlePath(root, urlPath) {
  let rel;
  try {
    rel = decodeURIComponent(urlPath.slice('/bundles/'.length));
  } catch {
    return undefined;
  }
  if (rel === '' || rel.includes('\0') || rel.split('/').some((p) => p === '..' || p.startsWith('.'))) return undefined;
  const full = path.resolve(root, rel);
  if (!full.startsWith(root + path.sep)) return undefined;
  try {
    const real = fs.realpathSync(full);
    const realRoot = fs.realpathSync(root);
    if (!real.startsWith(realRoot + path.sep)) return undefined;
    return real;
  } catch {
    return undefined;
  }
}

function sameSecret(given, expected) {
  const a = crypto.createHash('sha256').update(String(given)).digest();
  const b = crypto.createHash('sha256').update(String(expected)).digest();
  return crypto.timingSafeEqual(a, b);
}

function createHttpHandler(ctx) {
  const { config, store, log } = ctx;
  const limits = { analyticsMaxParamBytes: 4096, ...config.limits };
  const buckets = new Map(); // remote address -> analytics bucket

  async function analytics(req, res) {
    const who = req.socket.remoteAddress || '?';
    let bucket = buckets.get(who);
    if (!bucket) {
      if (buckets.size > 10000) buckets.clear();
      bucket = new TokenBucket(limits.analyticsRequestsPerMinute / 60, Math.max(1, limits.analyticsRequestsPerMinute / 4));
      buckets.set(who, bucket);
    }
    if (!bucket.take()) return send(res, 429, { status: 1, msg: 'too many requests' });
    try {
      const text = await readBody(req, limits.analyticsMaxBytes);
      const events = parseAnalytics(text, req.headers['content-type'], limits);
      await store.insertAnalytics(events, Date.now());
      send(res, 200, { status: 0, accepted: events.length });
    } catch (e) {
      const code = e.code === 413 ? 413 : e.code === 400 || e instanceof SyntaxError ? 400 : 500;
      log(`analytics from ${who} refused (${code}): ${e.message}`);
      send(res, code, { status: 1, msg: code === 500 ? 'server error' : e.message });
    }
  }

  async function notice(req, res) {
    const auth = req.headers.authorization || '';
    if (!config.adminToken || !auth.startsWith('Bearer ') || !sameSecret(auth.slice(7), config.adminToken)) {
      return send(res, 404, { status: 1, msg: 'not found' });
    }
    try {
      const body = JSON.parse(await readBody(req, 8192));
      if (typeof body.text !== 'string' || body.text.length > 1000 || CONTROL.test(body.text)) {
        return send(res, 400, { status: 1, msg: 'text must be at most 1000 characters' });
      }
      const n = {
        text: body.text,
        moveToPosX: Number.isFinite(body.moveToPosX) ? body.moveToPosX : config.notice.moveToPosX,
        duration: Number.isFinite(body.duration) && body.duration > 0 ? body.duration : config.notice.duration,
      };
      await ctx.setNotice(n);
      send(res, 200, { status: 0 });
    } catch (e) {
      send(res, 400, { status: 1, msg: e.message });
    }
  }

  function bundle(req, res, pathname) {
    const file = bundlePath(config.bundlesDir, pathname);
    let stat;
    try {
      stat = file && fs.statSync(file);
    } catch {
      stat = undefined;
    }
    if (!stat || !stat.isFile()) return send(res, 404, { status: 1, msg: 'not found' });
    res.writeHead(200, {
      'Content-Type': file.endsWith('.manifest') ? 'text/plain; charset=utf-8' : 'application/octet-stream',
      'Content-Length': stat.size,
      'Last-Modified': stat.mtime.toUTCString(),
      'Cache-Control': 'no-cache',
    });
    if (req.method === 'HEAD') return res.end();
    fs.createReadStream(file).on('error', () => res.destroy()).pipe(res);
  }

  return (req, res) => {
    let pathname;
    try {
      pathname = new URL(req.url, 'http://localhost').pathname;
    } catch {
      return send(res, 400, { status: 1, msg: 'bad url' });
    }
    const get = req.method === 'GET' || req.method === 'HEAD';
    if (pathname === '/remote-config' && get) return send(res, 200, remoteConfigBody(config));
    if (pathname === '/health' && get) return send(res, 200, { status: 0 });
    if (pathname.startsWith('/bundles/') && get) return bundle(req, res, pathname);
    if (pathname === '/analytics' && req.method === 'POST') return void analytics(req, res);
    if (pathname === '/admin/notice' && req.method === 'POST') return void notice(req, res);
    send(res, 404, { status: 1, msg: 'not found' });
  };
}

module.exports = { createHttpHandler, remoteConfigBody, parseAnalytics, bundlePath };
