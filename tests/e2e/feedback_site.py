#!/usr/bin/env python3
"""The feedback site for the end-to-end runs, reached as the prefix's HTTP proxy.

Usage: feedback_site.py FOLDER UNREAD_REPLY [TLS_FOLDER]
Listens on a free loopback port and writes it to FOLDER/port. Every request line goes to
FOLDER/requests.log; the unread query is answered with UNREAD_REPLY; an upload's "file" part is
saved as FOLDER/uploads/<its file name> and answered with {"ok":1}; anything else gets 404.
With TLS_FOLDER, a CONNECT is answered and the tunnel speaks TLS with TLS_FOLDER/site.pem and
site.key, or with untrusted.pem and untrusted.key while the file FOLDER/untrusted exists; requests
inside it are logged with "https://" and the tunnel's host; a tunnel the client gives up before
its first request (a certificate it refused) as "TLS refused".
"""
import email.parser
import email.policy
import http.server
import os
import ssl
import sys
import urllib.parse

folder, unread_reply = sys.argv[1], sys.argv[2].encode()
tls_folder = sys.argv[3] if len(sys.argv) > 3 else None
uploads = os.path.join(folder, "uploads")
os.makedirs(uploads, exist_ok=True)


class FeedbackSite(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, status, body=b""):
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)

    tunnel = ""

    def record(self, line=None):
        if line is None:
            line = f"{self.command} {self.tunnel}{self.path} agent={self.headers.get('User-Agent', '')}"
        with open(os.path.join(folder, "requests.log"), "a") as log:
            log.write(line + "\n")

    def query(self):
        return urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query).get("to", [""])[0]

    def do_GET(self):
        self.record()
        if self.query() == "fetch-unread-message":
            self.answer(200, unread_reply)
        else:
            self.answer(404)

    def do_POST(self):
        self.record()
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if self.query() != "upload-file":
            self.answer(404)
            return
        head = f"Content-Type: {self.headers.get('Content-Type', '')}\r\n\r\n".encode()
        form = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(head + body)
        for part in form.iter_parts():
            if part.get_param("name", header="content-disposition") == "file":
                name = os.path.basename(part.get_filename() or "unnamed")
                with open(os.path.join(uploads, name), "wb") as saved:
                    saved.write(part.get_payload(decode=True))
        self.answer(200, b'{"ok":1}')

    def do_CONNECT(self):
        self.record()
        if tls_folder is None:
            self.answer(405)
            return
        self.send_response(200, "Connection established")
        self.end_headers()
        self.wfile.flush()
        name = "untrusted" if os.path.exists(os.path.join(folder, "untrusted")) else "site"
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(os.path.join(tls_folder, name + ".pem"), os.path.join(tls_folder, name + ".key"))
        try:
            self.connection = context.wrap_socket(self.connection, server_side=True)
        except (ssl.SSLError, OSError) as refused:
            self.record(f"TLS refused {self.path}: {refused}")
            self.close_connection = True
            return
        self.rfile = self.connection.makefile("rb")
        self.wfile = self.connection.makefile("wb")
        self.tunnel = "https://" + self.path
        self.close_connection = False
        log = os.path.join(folder, "requests.log")
        lines_before = sum(1 for _ in open(log))
        try:
            while not self.close_connection:
                self.handle_one_request()
        except (ssl.SSLError, OSError) as ended:
            self.close_connection = True
            self.record(f"TLS ended {self.path}: {ended}")
        if sum(1 for _ in open(log)) == lines_before:
            self.record(f"TLS refused {self.path}: no request in the tunnel")


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), FeedbackSite)
with open(os.path.join(folder, "port.tmp"), "w") as port:
    port.write(str(server.server_address[1]))
os.replace(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
server.serve_forever()
