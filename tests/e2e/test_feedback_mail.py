"""The rating window's feedback mail, through the real game to a real SMTP server with TLS."""

import email
import email.header
import email.policy
import json
import os
import socket
import tempfile
import time
import unittest

from driver_client import Game, temp_data_dir
from smtp_peer import SmtpPeer

WINDOW = "Canvas/Popups/RateWindow"
FORM = WINDOW + "/FeedbackPopUp/Card"
USER, PASSWORD = "feedback-account", "whiskers-on-kittens-42"
SENDER, RECIPIENT = "game@purrmerge.test", "team@purrmerge.test"
RULE = "-" * 58


def expected_body(user_mail, stars, message):
    version = os.environ["PURRMERGE_VERSION"]
    return ("Hi\nThis is a feedback message sent from your application.\n\nFeedback Data:\n" + RULE +
            "\nUser mail: " + user_mail + "\nCompany Name: Purrmerge Studio\nProduct Name: Purrmerge"
            "\nBundle Identifier: org.purrmerge.game\nApplication Build Version: " + version +
            "\nPurrmerge Engine Build Version: " + version + "\nDevice System Language: Vietnamese"
            "\nPlatform: Linux\nUser Rate: " + str(stars) + "\n" + RULE + "\n\nFeedback Message:\n" + RULE +
            "\n" + message + "\n" + RULE + "\n")


class FeedbackMail(unittest.TestCase):
    def setUp(self):
        self.dir = temp_data_dir()
        self.files = tempfile.TemporaryDirectory(prefix="purrmerge-mail-")
        # The password in a file only its owner may read, as a deployment keeps it.
        self.password_file = os.path.join(self.files.name, "password")
        with open(self.password_file, "w") as f:
            f.write(PASSWORD + "\n")
        os.chmod(self.password_file, 0o600)
        # The window asks at the third start; the tutorial is done.
        with Game(self.dir.name) as game:
            game.ok(cmd="set", key="gameOpenCounter", type="int", value=2)
            game.ok(cmd="set", key="Tutorial Watched", type="int", value=1)

    def tearDown(self):
        self.files.cleanup()
        self.dir.cleanup()

    def env(self, port, ca_file):
        return dict(os.environ, PURRMERGE_SMTP_HOST="127.0.0.1", PURRMERGE_SMTP_PORT=str(port),
                    PURRMERGE_SMTP_USER=USER, PURRMERGE_SMTP_PASSWORD_FILE=self.password_file,
                    PURRMERGE_SMTP_FROM=SENDER, PURRMERGE_SMTP_TO=RECIPIENT, PURRMERGE_SMTP_CA_FILE=ca_file,
                    LANG="vi_VN.UTF-8", LC_ALL="", LC_MESSAGES="")

    def send_feedback(self, game, stars, user_mail, message):
        self.assertEqual(game.state()["rating"]["panel"], "stars")
        game.ok(cmd="click", path=f"{WINDOW}/MainPanel/Card/Stars/Star{stars}")
        game.ok(cmd="click", path=f"{WINDOW}/MainPanel/Card/AcceptButton")
        self.assertEqual(game.state()["rating"]["panel"], "feedback")
        self.assertEqual(game.ok(cmd="type", path=f"{FORM}/UserMail", text=user_mail)["text"], user_mail)
        self.assertEqual(game.ok(cmd="type", path=f"{FORM}/UserMessage", text=message)["text"], message)
        game.ok(cmd="click", path=f"{FORM}/SendButton")

    def log(self):
        with open(os.path.join(self.dir.name, "logs", "purrmerge.log"), encoding="utf-8", errors="replace") as f:
            return f.read()

    def test_the_mail_arrives_over_tls_with_the_players_name_the_subject_and_every_piece(self):
        user_mail = "Mèo Lười <kitty@example.org>"
        message = "Thêm giường cho mèo nhé! ขอแมวเพิ่ม"
        with SmtpPeer(self.files.name, USER, PASSWORD) as peer:
            with Game(self.dir.name, env=self.env(peer.port, peer.cert)) as game:
                self.send_feedback(game, 3, user_mail, message)
                self.assertIsNone(game.state()["rating"]["panel"], "the form closes without waiting")
                for _ in range(200):
                    if peer.received.wait(0.05):
                        break
                    game.ok(cmd="advance", seconds=0.1)
                self.assertTrue(peer.received.is_set(), "no mail arrived")
        self.assertEqual(peer.logins, [{"mechanism": peer.logins[0]["mechanism"], "ok": True, "tls": True}])
        envelope = peer.messages[0]
        self.assertEqual(envelope.mail_from, SENDER)
        self.assertEqual(envelope.rcpt_tos, [RECIPIENT])
        mail = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        sender = mail["From"].addresses
        self.assertEqual(len(sender), 1, mail["From"])
        self.assertEqual(f"{sender[0].username}@{sender[0].domain}", SENDER)
        # The name as RFC 2047 reads it (the address parser above puts a space between the
        # encoded words of a long name, which the standard says to drop).
        raw_from = email.message_from_bytes(envelope.original_content, policy=email.policy.compat32)["From"]
        phrase = raw_from[:raw_from.rindex("<")].strip()
        self.assertEqual(str(email.header.make_header(email.header.decode_header(phrase))), user_mail)
        self.assertEqual(mail["To"], RECIPIENT)
        self.assertEqual(mail["Subject"], "test message 1")
        self.assertIsNotNone(mail["Date"])
        body = mail.get_body(("plain",)).get_content().replace("\r\n", "\n")
        self.assertEqual(body, expected_body(user_mail, 3, message))
        self.assertEqual([line for line in body.split("\n") if set(line) == {"-"}], [RULE] * 4)
        log = self.log()
        self.assertIn("Message sent.", log)
        self.assertNotIn(PASSWORD, log)
        with open(os.path.join(self.dir.name, "analytics.jsonl")) as f:
            events = [json.loads(line) for line in f]
        self.assertEqual([(e["event"], e["data"]) for e in events], [("rate_app", {"rate_app": 3})])

    def test_a_line_break_in_the_players_address_adds_no_header_and_sends_nothing(self):
        with SmtpPeer(self.files.name, USER, PASSWORD) as peer:
            with Game(self.dir.name, env=self.env(peer.port, peer.cert)) as game:
                self.send_feedback(game, 1, "eve@example.org\r\nBcc: victim@example.org", "hi")
                self.assertEqual(game.state()["rating"]["panel"], "feedback", "the form stays open")
                game.ok(cmd="advance", seconds=2)
                time.sleep(0.5)
            self.assertEqual(peer.messages, [])
            self.assertEqual(peer.logins, [], "the server was not even asked")
        self.assertIn("line break", self.log())

    def test_an_unreachable_server_leaves_the_game_running_while_the_mail_is_tried(self):
        # A server that takes the connection and never says a word.
        with socket.socket() as silent:
            silent.bind(("127.0.0.1", 0))
            silent.listen(1)
            port = silent.getsockname()[1]
            with Game(self.dir.name, env=self.env(port, os.path.join(self.files.name, "none.pem"))) as game:
                self.send_feedback(game, 2, "kitty@example.org", "hello")
                start = game.state()
                for _ in range(30):
                    game.ok(cmd="advance", seconds=0.1)
                now = game.state()
                self.assertAlmostEqual(now["time"], start["time"] + 3, places=6)
                self.assertEqual(now["frame"], start["frame"] + 180, "every frame ran")
                silent.settimeout(10)
                connection, _ = silent.accept()  # the mail is still being tried
                with connection:
                    self.assertNotIn("Message sent.", self.log())
                    game.ok(cmd="quit")
                    self.assertEqual(game.wait(), 0)
        log = self.log()
        self.assertIn("Send canceled test message1", log)
        self.assertNotIn("Message sent.", log)

    def test_the_type_command_refuses_what_a_player_could_not_type_into(self):
        with Game(self.dir.name) as game:
            cases = [({"path": "Canvas/Nowhere", "text": "x"}, "no object"),
                     ({"path": "Canvas/TopBar/BalanceText", "text": "x"}, "not an input field"),
                     ({"path": f"{FORM}/UserMail", "text": "x"}, "cannot be edited now")]
            for request, words in cases:
                with self.subTest(request=request):
                    reply = game.send(cmd="type", **request)
                    self.assertIs(reply["ok"], False)
                    self.assertIn(words, reply["error"])
            game.ok(cmd="click", path=f"{WINDOW}/MainPanel/Card/Stars/Star1")
            game.ok(cmd="click", path=f"{WINDOW}/MainPanel/Card/AcceptButton")
            for request, words in [({}, '"text"'), ({"text": 5}, '"text"'), ({"text": "a\u0000b"}, "NUL")]:
                with self.subTest(request=request):
                    reply = game.send(cmd="type", path=f"{FORM}/UserMail", **request)
                    self.assertIs(reply["ok"], False)
                    self.assertIn(words, reply["error"])
            self.assertEqual(game.ok(cmd="text", path=f"{FORM}/UserMail")["text"], "", "nothing was typed")


if __name__ == "__main__":
    unittest.main()
