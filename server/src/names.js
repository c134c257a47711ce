'use strict';
// Names and countries for new players.
const crypto = require('crypto');

const FIRST = ['Dune', 'Sand', 'Turbo', 'Rally', 'Dusty', 'Nitro', 'Canyon', 'Mesa', 'Desert', 'Rocket', 'Cactus',
  'Drift', 'Sunny', 'Gravel', 'Ridge', 'Hopper', 'Wild', 'Lucky', 'Rusty', 'Swift'];
const SECOND = ['Fox', 'Hawk', 'Rider', 'Racer', 'Viper', 'Lynx', 'Coyote', 'Falcon', 'Gecko', 'Jackal', 'Camel',
  'Scorpion', 'Buggy', 'Wheel', 'Comet', 'Driver', 'Eagle', 'Bandit', 'Ranger', 'Storm'];

// The countries the game has a flag for.
const COUNTRIES = new Set(('ar au br ca cn de eg es fr gb id in it jp kr mx ng nl no ph pl ru sa se th tr ua us vn za')
  .split(' '));
const UNKNOWN = 'unknown';

function pick(list) {
  return list[crypto.randomInt(list.length)];
}

function generatedName() {
  return `${pick(FIRST)}${pick(SECOND)}${crypto.randomInt(100, 1000)}`;
}

function newPlayerId() {
  return `P${crypto.randomBytes(9).toString('base64url')}`;
}

// "en_US", "pt-BR", "de_DE.UTF-8", "sr_RS@latin", "en-GB,en;q=0.8" or a bare "us": the region,
// when the game has its flag.
function countryFromLocale(locale) {
  if (typeof locale !== 'string') return undefined;
  const first = locale.split(',')[0].split(/[.@;]/)[0].trim();
  const parts = first.split(/[-_]/);
  const candidates = parts.length > 1 ? parts.slice(1) : parts;
  for (const c of candidates) {
    const code = c.toLowerCase();
    if (code === 'uk' && parts.length > 1) return 'gb';
    if (COUNTRIES.has(code)) return code;
  }
  return undefined;
}

module.exports = { generatedName, newPlayerId, countryFromLocale, COUNTRIES, UNKNOWN };
