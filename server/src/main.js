'use strict';
// Starts one game server process: node src/main.js [--port N] [--data-dir DIR] [--host H]
const { loadConfig } = require('./config');
const { createGameServer } = require('./server');

function parseArgs(argv) {
  const o = {};
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value`);
      return argv[++i];
    };
    if (a === '--port') o.port = Number(value());
    else if (a === '--data-dir') o.dataDir = value();
    else if (a === '--host') o.host = value();
    else if (a === '--quiet') o.quiet = true;
    else throw new Error(`unknown option ${a}`);
  }
  return o;
}

async function main() {
  const config = loadConfig(parseArgs(process.argv.slice(2)));
  const server = await createGameServer(config);
  await server.listen();
  let closing = false;
  const stop = async (signal) => {
    if (closing) return;
    closing = true;
    server.log(`${signal}: closing`);
    const force = setTimeout(() => process.exit(1), 5000);
    force.unref();
    await server.close().catch(() => {});
    process.exit(0);
  };
  process.on('SIGINT', () => stop('SIGINT'));
  process.on('SIGTERM', () => stop('SIGTERM'));
}

main().catch((e) => {
  process.stderr.write(`dunehop server: ${e.message}\n`);
  process.exit(1);
});
