'use strict';
// The embedded back end: one SQLite file in the data folder, in WAL mode so readers never wait
// for the writer. Statements are prepared once and reused.
const fs = require('fs');
const path = require('path');
const Database = require('better-sqlite3');
const { tablesFor } = require('./schema');

class SqliteDriver {
  constructor(dataDir) {
    fs.mkdirSync(dataDir, { recursive: true, mode: 0o700 });
    this.file = path.join(dataDir, 'dunehop.sqlite');
    this.db = new Database(this.file);
    this.db.pragma('journal_mode = WAL');
    this.db.pragma('synchronous = NORMAL');
    this.db.pragma('busy_timeout = 5000');
    this.db.pragma('foreign_keys = ON');
    this.statements = new Map();
    this.dialect = 'sqlite';
  }

  async init() {
    for (const sql of tablesFor('sqlite')) this.db.exec(sql);
  }

  prepare(sql) {
    let s = this.statements.get(sql);
    if (!s) {
      s = this.db.prepare(sql);
      this.statements.set(sql, s);
    }
    return s;
  }

  async all(sql, params = []) {
    return this.prepare(sql).all(params);
  }

  async get(sql, params = []) {
    return this.prepare(sql).get(params);
  }

  // Returns the rows of a RETURNING clause (empty without one) and the changed row count.
  async run(sql, params = []) {
    const s = this.prepare(sql);
    if (s.reader) {
      const rows = s.all(params);
      return { rows, changes: rows.length };
    }
    const info = s.run(params);
    return { rows: [], changes: info.changes };
  }

  // The body must only await this driver: SQLite calls complete at once, so nothing else runs
  // inside the transaction.
  async transaction(body) {
    this.db.exec('BEGIN IMMEDIATE');
    try {
      const result = await body(this);
      this.db.exec('COMMIT');
      return result;
    } catch (e) {
      if (this.db.inTransaction) this.db.exec('ROLLBACK');
      throw e;
    }
  }

  async close() {
    if (this.db.open) this.db.close();
  }
}

module.exports = { SqliteDriver };
