'use strict';
// A small checker for message bodies: every field typed, ranged and sized; missing fields take
// their defaults; fields nobody asked for are dropped, so handlers only ever see what they know.

const CONTROL = /[\u0000-\u001f\u007f-\u009f\u2028\u2029]/;
// Direction overrides make a name print as something else in a ranking.
const BIDI = /[\u202a-\u202e\u2066-\u2069]/;

class SchemaError extends Error {}

function fail(where, what) {
  throw new SchemaError(`${where}: ${what}`);
}

const T = {
  int: (min, max, def) => ({ kind: 'int', min, max, def }),
  long: (min, max, def) => ({ kind: 'int', min, max, def }),
  float: (min, max, def) => ({ kind: 'float', min, max, def }),
  bool: (def) => ({ kind: 'bool', def }),
  // maxLength counts characters (code points); pattern, when given, must match the whole text
  str: (maxLength, def, opts = {}) => ({ kind: 'str', maxLength, def, ...opts }),
  name: (def) => ({ kind: 'str', maxLength: 24, def, displayName: true }),
  obj: (fields, opts = {}) => ({ kind: 'obj', fields, ...opts }),
  // any JSON object kept as it is, limited by its serialized size
  json: (maxBytes) => ({ kind: 'json', maxBytes }),
  required: (rule) => ({ ...rule, required: true }),
};

function checkString(rule, v, where) {
  if (typeof v !== 'string') fail(where, 'expected a string');
  // Count code points only when the length could matter; long texts are ASCII by pattern.
  const length = v.length <= rule.maxLength ? v.length : [...v].length;
  if (length > rule.maxLength) fail(where, `longer than ${rule.maxLength} characters`);
  if (rule.pattern) {
    if (!rule.pattern.test(v)) fail(where, 'not in the expected format');
  } else if (CONTROL.test(v)) {
    fail(where, 'contains control characters');
  }
  if (rule.displayName) {
    if (BIDI.test(v)) fail(where, 'contains direction overrides');
    if (v.trim().length === 0) fail(where, 'empty');
  }
  return v;
}

function checkValue(rule, v, where) {
  switch (rule.kind) {
    case 'int':
      if (typeof v !== 'number' || !Number.isSafeInteger(v)) fail(where, 'expected an integer');
      if (v < rule.min || v > rule.max) fail(where, `outside ${rule.min}..${rule.max}`);
      return v;
    case 'float':
      if (typeof v !== 'number' || !Number.isFinite(v)) fail(where, 'expected a number');
      if (v < rule.min || v > rule.max) fail(where, `outside ${rule.min}..${rule.max}`);
      return v;
    case 'bool':
      if (typeof v !== 'boolean') fail(where, 'expected true or false');
      return v;
    case 'str':
      return checkString(rule, v, where);
    case 'obj':
      if (rule.acceptJsonText && typeof v === 'string') {
        if (v.length > rule.maxTextBytes) fail(where, `larger than ${rule.maxTextBytes} bytes`);
        try {
          v = JSON.parse(v);
        } catch {
          fail(where, 'is not JSON');
        }
      }
      return checkObject(rule.fields, v, where);
    case 'json': {
      if (v === null || typeof v !== 'object' || Array.isArray(v)) fail(where, 'expected an object');
      if (JSON.stringify(v).length > rule.maxBytes) fail(where, `larger than ${rule.maxBytes} bytes`);
      return v;
    }
    default:
      throw new Error(`unknown field kind ${rule.kind}`);
  }
}

function checkObject(fields, v, where) {
  if (v === null || typeof v !== 'object' || Array.isArray(v)) fail(where || 'body', 'expected an object');
  const out = {};
  for (const [key, rule] of Object.entries(fields)) {
    const at = where ? `${where}.${key}` : key;
    const present = Object.prototype.hasOwnProperty.call(v, key) && v[key] !== null && v[key] !== undefined;
    if (!present) {
      if (rule.required) fail(at, 'missing');
      if (rule.def !== undefined) out[key] = rule.def;
      continue;
    }
    out[key] = checkValue(rule, v[key], at);
  }
  return out;
}

module.exports = { T, checkObject, SchemaError };
