'use strict';
// The shared back end for several server processes: PostgreSQL through a connection pool.
// Statements are named, so each connection prepares them once.
const { Pool, types } = require('pg');
const { tablesFor } = require('./schema');

// BIGINT columns and COUNT(*) hold values far below 2^53: read them as numbers.
types.setTypeParser(20, (v) => Number(v));

// "?" placeholders (the SQLite form used by the queries) into "$1", "$2", ...
function numbered(sql) {
  let n = 0;
  return sql.replace(/\?/g, () => `$${++n}`);
}

class Queryable {
  constructor(target, names) {
    this.target = target;
    this.names = names;
    this.dialect = 'pg';
  }

  query(sql, params) {
    let entry = this.names.get(sql);
    if (!entry) {
      entry = { name: `q${this.names.size + 1}`, text: numbered(sql) };
      this.names.set(sql, entry);
    }
    return this.target.query({ name: entry.name, text: entry.text, values: params });
  }

  async all(sql, params = []) {
    return (await this.query(sql, params)).rows;
  }

  async get(sql, params = []) {
    return (await this.query(sql, params)).rows[0];
  }

  async run(sql, params = []) {
    const r = await this.query(sql, params);
    return { rows: r.rows || [], changes: r.rowCount };
  }
}

class PostgresDriver extends Queryable {
  constructor(url) {
    const pool = new Pool({ connectionString: url, max: 10 });
    super(pool, new Map());
    this.pool = pool;
    // An idle connection that drops must not take the process with it.
    pool.on('error', () => {});
  }

  async init() {
    const client = await this.pool.connect();
    try {
      // Several processes may start at once: one creates the tables, the others wait.
      await client.query('SELECT pg_advisory_lock(1998)');
      for (const sql of tablesFor('pg')) await client.query(sql);
    } finally {
      await client.query('SELECT pg_advisory_unlock(1998)').catch(() => {});
      client.release();
    }
  }

  async transaction(body) {
    const client = await this.pool.connect();
    try {
      await client.query('BEGIN');
      const result = await body(new Queryable(client, this.names));
      await client.query('COMMIT');
      return result;
    } catch (e) {
      await client.query('ROLLBACK').catch(() => {});
      throw e;
    } finally {
      client.release();
    }
  }

  async close() {
    await this.pool.end();
  }
}

module.exports = { PostgresDriver, numbered };
