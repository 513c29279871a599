"""The answers on the line, as the relay passed them to the program: 7-bit
text (the parity bit dropped) from '>' to ']', with the time its ']' went
through."""


def answers(chunks):
    """[(time ns of the ']', text)] from (time ns, bytes) chunks."""
    found, text = [], ""
    for at, data in chunks:
        for byte in data:
            c = chr(byte & 0x7F)
            if c == ">":
                text = ""
            text += c
            if c == "]":
                found.append((at, text))
                text = ""
    return found
