// Serves the repository on 127.0.0.1 so the editor runs in a plain browser.
import { startServer } from '../tests/support/server.mjs';

const port = Number(process.env.PORT || 8765);
const { address } = await startServer(undefined, port);
console.log(`Tavelune editor: ${address}/page/index.html  (Ctrl+C to stop)`);
