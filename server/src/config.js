'use strict';
// Server settings: config.json beside this folder, then the environment (PORT, HOST, DATA_DIR,
// DATABASE_URL, REDIS_URL, ADMIN_TOKEN, PUBLIC_URL, BUNDLES_DIR), then what the caller passes
// (tests pass a free port and a temporary data folder).
const fs = require('fs');
const path = require('path');

const SERVER_ROOT = path.resolve(__dirname, '..');

function isPlainObject(v) {
  return v !== null && typeof v === 'object' && !Array.isArray(v);
}

function merge(base, extra) {
  const out = { ...base };
  for (const [k, v] of Object.entries(extra || {})) {
    out[k] = isPlainObject(v) && isPlainObject(base[k]) ? merge(base[k], v) : v;
  }
  return out;
}

function fromEnv(env) {
  const o = {};
  if (env.PORT) o.port = Number(env.PORT);
  if (env.HOST) o.host = env.HOST;
  if (env.DATA_DIR) o.dataDir = env.DATA_DIR;
  if (env.DATABASE_URL) o.databaseUrl = env.DATABASE_URL;
  if (env.REDIS_URL) o.redisUrl = env.REDIS_URL;
  if (env.ADMIN_TOKEN) o.adminToken = env.ADMIN_TOKEN;
  if (env.PUBLIC_URL) o.publicUrl = env.PUBLIC_URL;
  if (env.BUNDLES_DIR) o.bundlesDir = env.BUNDLES_DIR;
  if (env.LOG_QUIET === '1') o.quiet = true;
  return o;
}

function loadConfig(overrides = {}, env = process.env) {
  const file = overrides.configFile || env.DUNEHOP_SERVER_CONFIG || path.join(SERVER_ROOT, 'config.json');
  const base = JSON.parse(fs.readFileSync(file, 'utf8'));
  const config = merge(merge(base, fromEnv(env)), overrides);
  config.dataDir = path.resolve(SERVER_ROOT, config.dataDir || 'data');
  config.bundlesDir = path.resolve(SERVER_ROOT, config.bundlesDir || 'bundles');
  config.dailyCup.pool = path.resolve(SERVER_ROOT, config.dailyCup.pool);
  if (!Number.isInteger(config.port) || config.port < 0 || config.port > 65535) {
    throw new Error(`port must be 0..65535, not ${config.port}`);
  }
  return config;
}

module.exports = { loadConfig, SERVER_ROOT };
