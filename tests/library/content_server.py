"""A stand-in content server for the library tests: the how-to and exercise pages by id and
the exercise videos, answering Range requests as a real web server does (the media player
seeks). Prints its port on the first line, then serves until killed."""
import http.server
import re
import sys
import urllib.parse

VIDEO = open(sys.argv[1], "rb").read()


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send_body(self, status, kind, body, extra=()):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        for key, value in extra:
            self.send_header(key, value)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def page(self, title):
        html = "<html><head><meta charset='utf-8'><title>%s</title></head><body><h1>%s</h1></body></html>"
        self.send_body(200, "text/html; charset=utf-8", (html % (title, title)).encode())

    def video(self):
        ranged = re.match(r"bytes=(\d*)-(\d*)", self.headers.get("Range", ""))
        if not ranged:
            self.send_body(200, "video/mp4", VIDEO, [("Accept-Ranges", "bytes")])
            return
        start = int(ranged.group(1) or 0)
        end = int(ranged.group(2) or len(VIDEO) - 1)
        end = min(end, len(VIDEO) - 1)
        self.send_body(206, "video/mp4", VIDEO[start:end + 1],
                       [("Accept-Ranges", "bytes"), ("Content-Range", "bytes %d-%d/%d" % (start, end, len(VIDEO)))])

    def do_GET(self):
        url = urllib.parse.urlparse(self.path)
        ident = urllib.parse.parse_qs(url.query).get("id", [""])[0]
        if url.path == "/yoga/imageplayer.php":
            self.page("howto %s" % ident)
        elif url.path == "/yoga/imageplayer2.php":
            self.page("practice %s" % ident)
        elif re.fullmatch(r"/yoga/video/video_\d{2,}\.mp4", url.path):
            self.video()
        else:
            self.send_body(404, "text/plain", b"not found")

    do_HEAD = do_GET


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
