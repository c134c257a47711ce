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
  required: (spec) => ({ ...spec, required: true }),
};

function checkString(spec, v, where) {
  if (typeof v !== 'string') fail(where, 'expected a string');
  // Count code points only when the length could matter; long texts are ASCII by pattern.
  const length = v.length <= spec.maxLength ? v.length : [...v].length;
  if (length > spec.maxLength) fail(where, `longer than ${spec.maxLength} characters`);
  if (spec.pattern) {
    if (!spec.pattern.test(v)) fail(where, 'not in the expected format');
  } else if (CONTROL.test(v)) {
    fail(where, 'contains control characters');
  }
  if (spec.displayName) {
    if (BIDI.test(v)) fail(where, 'contains direction overrides');
    if (v.trim().length === 0) fail(where, 'empty');
  }
  return v;
}

function checkValue(spec, v, where) {
  switch (spec.kind) {
    case 'int':
      if (typeof v !== 'number' || !Number.isSafeInteger(v)) fail(where, 'expected an integer');
      if (v < spec.min || v > spec.max) fail(where, `outside ${spec.min}..${spec.max}`);
      return v;
    case 'float':
      if (typeof v !== 'number' || !Number.isFinite(v)) fail(where, 'expected a number');
      if (v < spec.min || v > spec.max) fail(where, `outside ${spec.min}..${spec.max}`);
      return v;
    case 'bool':
      if (typeof v !== 'boolean') fail(where, 'expected true or false');
      return v;
    case 'str':
      return checkString(spec, v, where);
    case 'obj':
      if (spec.acceptJsonText && typeof v === 'string') {
        if (v.length > spec.maxTextBytes) fail(where, `larger than ${spec.maxTextBytes} bytes`);
        try {
          v = JSON.parse(v);
        } catch {
          fail(where, 'is not JSON');
        }
      }
      return checkObject(spec.fields, v, where);
    case 'json': {
      if (v === null || typeof v !== 'object' || Array.isArray(v)) fail(where, 'expected an object');
      if (JSON.stringify(v).length > spec.maxBytes) fail(where, `larger than ${spec.maxBytes} bytes`);
      return v;
    }
    default:
      throw new Error(`unknown field kind ${spec.kind}`);
  }
}

function checkObject(fields, v, where) {
  if (v === null || typeof v !== 'object' || Array.isArray(v)) fail(where || 'body', 'expected an object');
  const out = {};
  for (const [key, spec] of Object.entries(fields)) {
    const at = where ? `${where}.${key}` : key;
    const present = Object.prototype.hasOwnProperty.call(v, key) && v[key] !== null && v[key] !== undefined;
    if (!present) {
      if (spec.required) fail(at, 'missing');
      if (spec.def !== undefined) out[key] = spec.def;
      continue;
    }
    out[key] = checkValue(spec, v[key], at);
  }
  return out;
}

module.exports = { T, checkObject, SchemaError };
