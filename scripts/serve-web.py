"""Serves the web build's folder on 127.0.0.1 for playing it here, as a static web host would.

    serve-web.py SITE_DIR [PORT]   (PORT 0: any free one; the first line names it)

Python's own file server, with one thing more that web hosts do: a file the build also wrote
compressed (NAME.gz beside NAME) goes out compressed to a browser that accepts gzip, so the
game's first frame needs half the bytes.
"""

import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        accepts_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not accepts_gzip or not os.path.isfile(path + ".gz"):
            return super().send_head()
        compressed = open(path + ".gz", "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(compressed.fileno()).st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return compressed

    def log_message(self, *_):
        pass


def main():
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    handler = functools.partial(Handler, directory=site)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"Serving {site} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
