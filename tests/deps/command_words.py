"""Prints the words that shell scripts run as commands, one a line, sorted: the first word of
each simple command, past assignments, redirections and the words that run the next one (env,
sudo, timeout, xargs...), and the words of a `for ... in` list, which the loop may run.

Read the way bash reads them: what is quoted is an argument, never a command, unless it stands
where a command does; a here-document and a single-quoted string are text (the Python or awk
inside them is not shell), while a command substitution, in quotes or not, holds commands of
its own. Only plain words count: one that expands a variable could be anything.

Usage: command_words.py SCRIPT...
"""

import re
import sys

# Words after which the next word is still a command, with their options that take a value.
RUNNERS = {
    "env": "uSC",
    "sudo": "ugCDhprtTU",
    "exec": "a",
    "nice": "n",
    "xargs": "adEeIiLlnPs",
    "timeout": "sk",
    "command": "",
    "time": "",
    "!": "",
}
KEYWORDS = {"if", "then", "else", "elif", "fi", "do", "done", "while", "until", "{", "}", "esac"}
ASSIGNMENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*(\[[^]]*\])?\+?=")
PLAIN_NAME = re.compile(r"[A-Za-z][\w.+-]*")
OPERATORS = ["&>>", ";;&", "<<<", "<<-", "&&", "||", "|&", ";;", ";&", "&>", ">>", ">&", "<&",
             ">|", "<>", "<<", "|", "&", ";", "(", ")", "<", ">", "\n"]
REDIRECTIONS = {"&>>", "<<<", "<<-", "&>", ">>", ">&", "<&", ">|", "<>", "<<", "<", ">"}


class Word:
    def __init__(self):
        self.text = ""
        self.plain = True  # nothing in it expands
        self.quoted = False


class Scanner:
    def __init__(self, text, words, functions):
        self.s = text
        self.i = 0
        self.words = words
        self.functions = functions
        self.heredocs = []  # (delimiter, quoted) waiting for the end of the line

    def peek(self, n=1):
        return self.s[self.i:self.i + n]

    # --- expansions: they may hold commands of their own ---

    def skip_to_matching(self, opening, closing):
        depth = 1
        while self.i < len(self.s) and depth:
            c = self.s[self.i]
            if c == "\\":
                self.i += 1
            elif c == opening:
                depth += 1
            elif c == closing:
                depth -= 1
            self.i += 1

    def dollar(self, word):
        """At a `$`: reads the expansion, scanning any commands inside it."""
        word.plain = False
        self.i += 1
        if self.peek(2) == "((":
            self.i += 2
            self.skip_to_matching("(", ")")
            self.i += 1  # the second closing parenthesis
        elif self.peek() == "(":
            self.i += 1
            self.commands(")")
        elif self.peek() == "{":
            self.i += 1
            self.skip_to_matching("{", "}")
        elif self.peek() == "'":  # $'...', with backslash escapes
            self.i += 1
            while self.i < len(self.s) and self.s[self.i] != "'":
                self.i += 2 if self.s[self.i] == "\\" else 1
            self.i += 1
        else:
            while self.i < len(self.s) and (self.s[self.i].isalnum() or self.s[self.i] == "_"):
                self.i += 1
            if self.i < len(self.s) and self.s[self.i] in "@*#?$!-" and self.s[self.i - 1] == "$":
                self.i += 1

    def backquoted(self, word):
        word.plain = False
        self.i += 1
        self.commands("`")

    def double_quoted(self, word, closing='"'):
        """Reads on to `closing` (or the end), scanning the command substitutions inside."""
        while self.i < len(self.s) and self.s[self.i] != closing:
            c = self.s[self.i]
            if c == "\\":
                word.text += self.s[self.i + 1:self.i + 2]
                self.i += 2
            elif c == "$":
                self.dollar(word)
            elif c == "`":
                self.backquoted(word)
            else:
                word.text += c
                self.i += 1
        self.i += 1

    # --- tokens ---

    def skip_blanks(self):
        while self.i < len(self.s):
            c = self.s[self.i]
            if c in " \t":
                self.i += 1
            elif self.peek(2) == "\\\n":
                self.i += 2
            elif c == "#":
                while self.i < len(self.s) and self.s[self.i] != "\n":
                    self.i += 1
            else:
                return

    def heredoc_bodies(self):
        """After a line with here-documents: their bodies, as text (or double-quoted text)."""
        for delimiter, quoted in self.heredocs:
            while self.i < len(self.s):
                end = self.s.find("\n", self.i)
                end = len(self.s) if end < 0 else end
                line = self.s[self.i:end]
                if line.strip("\t") == delimiter:
                    self.i = end + 1
                    break
                if not quoted:
                    Scanner(line, self.words, self.functions).double_quoted(Word(), closing="\0")
                self.i = end + 1
        self.heredocs = []

    def token(self):
        """The next operator (a string) or word (a Word), or None at the end."""
        self.skip_blanks()
        if self.i >= len(self.s):
            return None
        if self.peek(2) in ("<(", ">("):  # a process substitution: a word holding commands
            word = Word()
            word.plain = False
            self.i += 2
            self.commands(")")
            return word
        for operator in OPERATORS:
            if self.s.startswith(operator, self.i):
                self.i += len(operator)
                if operator == "\n" and self.heredocs:
                    self.heredoc_bodies()
                return operator
        word = Word()
        while self.i < len(self.s):
            c = self.s[self.i]
            if c in " \t\n;&|()<>":
                break
            if c == "\\":
                if self.peek(2) == "\\\n":
                    self.i += 2
                    continue
                word.text += self.s[self.i + 1:self.i + 2]
                self.i += 2
            elif c == "'":
                word.quoted = True
                end = self.s.find("'", self.i + 1)
                end = len(self.s) if end < 0 else end
                word.text += self.s[self.i + 1:end]
                self.i = end + 1
            elif c == '"':
                word.quoted = True
                self.i += 1
                self.double_quoted(word)
            elif c == "$":
                self.dollar(word)
            elif c == "`":
                self.backquoted(word)
            else:
                word.text += c
                self.i += 1
        # A file descriptor's number before a redirection: 2>file.
        if word.plain and not word.quoted and word.text.isdigit() and self.peek() in ("<", ">"):
            return self.token()
        return word

    # --- commands ---

    def redirection_target(self, operator):
        target = self.token()
        if operator in ("<<", "<<-") and isinstance(target, Word):
            self.heredocs.append((target.text, target.quoted))

    def commands(self, closing=None):
        """Reads commands up to `closing` (a parenthesis or backquote) or the end."""
        at_command = True
        runner_options = None  # after env, sudo...: the options of that word
        cases = 0  # case statements open
        patterns = False  # reading a case's patterns, up to their closing parenthesis
        while True:
            if closing == "`" and self.peek() == "`":
                self.i += 1
                return
            token = self.token()
            if token is None:
                return
            if patterns:
                if token == ")":
                    patterns, at_command = False, True
                elif isinstance(token, Word) and token.text == "esac":
                    patterns, cases, at_command = False, cases - 1, False
                continue
            if isinstance(token, str):
                if token == ")" and closing == ")":
                    return
                if token in (";;", ";&", ";;&") and cases:
                    patterns = True
                    continue
                if token in REDIRECTIONS:
                    self.redirection_target(token)
                    continue
                if token == "(" and at_command and self.peek() == "(":  # (( arithmetic ))
                    self.i += 1
                    self.skip_to_matching("(", ")")
                    self.i += 1
                    continue
                at_command = True
                runner_options = None
                continue
            if not at_command:
                continue
            text = token.text
            if runner_options is not None:
                if token.plain and text.startswith("-"):
                    if len(text) == 2 and text[1] in runner_options:
                        self.token()  # the option's value
                    continue
                if token.plain and re.fullmatch(r"[0-9.]+[smhd]?", text):
                    continue  # timeout's duration, nice's level
            if not token.plain or token.quoted:
                if token.plain:
                    self.found(text)
                at_command = False
                continue
            if ASSIGNMENT.match(text):
                if text.endswith("=") and self.peek() == "(":  # an array: its words are data
                    self.i += 1
                    self.skip_array()
                continue
            if text == "esac" and cases:
                cases -= 1
                continue
            if text in KEYWORDS:
                continue
            if text in RUNNERS:
                runner_options = RUNNERS[text]
                continue
            if text in ("for", "select"):
                self.for_list()
                continue
            if text == "case":
                self.token()  # the word matched
                self.token()  # in
                cases += 1
                patterns = True
                continue
            if text == "[[":
                while (word := self.token()) is not None and not (
                        isinstance(word, Word) and word.text == "]]"):
                    pass
                at_command = False
                continue
            if text == "function":
                name = self.token()
                if isinstance(name, Word):
                    self.functions.add(name.text)
                continue
            if self.s.startswith("()", self.i) or re.match(r"[ \t]*\(\)", self.s[self.i:]):
                self.functions.add(text)
                self.i = self.s.index(")", self.i) + 1
                continue
            self.found(text)
            at_command = False
            runner_options = None

    def skip_array(self):
        while (token := self.token()) is not None and token != ")":
            pass

    def for_list(self):
        self.skip_blanks()
        if self.peek(2) == "((":  # for ((...)): arithmetic
            self.i += 2
            self.skip_to_matching("(", ")")
            self.i += 1
            return
        self.token()  # the variable
        self.skip_blanks()
        if not re.match(r"in\b", self.s[self.i:]):
            return
        self.i += 2
        while isinstance(token := self.token(), Word):
            if token.plain:
                self.found(token.text)

    def found(self, text):
        self.words.add(text)


def main():
    words, functions = set(), set()
    for path in sys.argv[1:]:
        with open(path, errors="replace") as script:
            Scanner(script.read(), words, functions).commands()
    print("\n".join(sorted(w for w in words - functions if PLAIN_NAME.fullmatch(w))))


if __name__ == "__main__":
    main()
