// A small static file server for the page test: one folder on 127.0.0.1, on a free
// port. Files go out gzipped when the browser accepts it, as a web host would send
// them, and the server counts the bytes it sent, so the test can tell what the page
// costs to download.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',  // compiled while it downloads
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
};

export class StaticServer {
  constructor(folder) {
    this.folder = path.resolve(folder);
    this.sent = new Map();  // path -> { bytes on the wire, bytes of the file, requests }
    this.missing = [];      // paths asked for that are not there
    this.gzipped = new Map();  // file -> { mtimeMs, body }
  }

  /// Starts listening; resolves to the server's address ("http://127.0.0.1:PORT").
  start() {
    this.server = http.createServer((req, res) => this.answer(req, res));
    return new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(0, '127.0.0.1', () => {
        this.origin = `http://127.0.0.1:${this.server.address().port}`;
        resolve(this.origin);
      });
    });
  }

  stop() {
    return new Promise((resolve) => {
      if (!this.server) return resolve();
      this.server.closeAllConnections?.();
      this.server.close(() => resolve());
    });
  }

  /// Bytes sent since the last reset, in all and by file.
  downloaded() {
    let wire = 0, plain = 0;
    for (const s of this.sent.values()) {
      wire += s.wire;
      plain += s.plain;
    }
    return { wire, plain, files: new Map(this.sent) };
  }

  resetCounts() {
    this.sent.clear();
    this.missing = [];
  }

  answer(req, res) {
    const url = new URL(req.url, 'http://127.0.0.1');
    let name;
    try {
      name = decodeURIComponent(url.pathname);
    } catch {
      return this.refuse(res, 400, 'bad address');
    }
    const file = path.resolve(this.folder, '.' + path.posix.normalize(name));
    if (file !== this.folder && !file.startsWith(this.folder + path.sep)) return this.refuse(res, 403, 'outside');
    let stat;
    try {
      stat = fs.statSync(file);
    } catch {
      this.missing.push(name);
      return this.refuse(res, 404, 'not found');
    }
    if (!stat.isFile()) {
      this.missing.push(name);
      return this.refuse(res, 404, 'not a file');
    }
    const headers = {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      // A rebuilt page is fetched anew; a reload asks again.
      'Cache-Control': 'no-cache',
    };
    let body = fs.readFileSync(file);
    const plain = body.length;
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      body = this.gzip(file, stat, body);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') return res.end();
    res.end(body);
    const s = this.sent.get(name) || { wire: 0, plain: 0, requests: 0 };
    s.wire += body.length;
    s.plain += plain;
    s.requests++;
    this.sent.set(name, s);
  }

  gzip(file, stat, body) {
    const cached = this.gzipped.get(file);
    if (cached && cached.mtimeMs === stat.mtimeMs) return cached.body;
    const zipped = zlib.gzipSync(body, { level: 9 });
    this.gzipped.set(file, { mtimeMs: stat.mtimeMs, body: zipped });
    return zipped;
  }

  refuse(res, status, text) {
    res.writeHead(status, { 'Content-Type': 'text/plain' });
    res.end(text + '\n');
  }
}
