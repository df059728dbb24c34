"""A monitor's EDID as a test makes it up: the 128-byte base block with a maker, a product
code, a serial number and a picture size, as a monitor sends it to its computer. Set on an X
server's RandR output (xlib.Connection.set_output_bytes(output, "EDID", ...)), it is what the
programs on that server learn of the monitor."""

HEADER = bytes([0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0])


def edid(maker, product, serial, width_mm, height_mm):
    """The base block: `maker` three capital letters, `product` and `serial` numbers, and the
    picture's size in millimetres in the first detailed timing (and in whole centimetres in
    the basic parameters), with its checksum."""
    block = bytearray(128)
    block[0:8] = HEADER
    letters = [ord(c) - ord("A") + 1 for c in maker]
    packed = (letters[0] << 10) | (letters[1] << 5) | letters[2]
    block[8:10] = packed.to_bytes(2, "big")
    block[10:12] = product.to_bytes(2, "little")
    block[12:16] = serial.to_bytes(4, "little")
    block[18:20] = bytes([1, 4])                      # EDID 1.4
    block[20] = 0xA5                                  # digital input, 8 bits a colour
    block[21], block[22] = round(width_mm / 10), round(height_mm / 10)
    block[54:56] = (14850).to_bytes(2, "little")      # a pixel clock: a timing is there
    block[66] = width_mm & 0xFF
    block[67] = height_mm & 0xFF
    block[68] = ((width_mm >> 8) << 4) | (height_mm >> 8)
    block[127] = -sum(block[:127]) & 0xFF
    return bytes(block)

