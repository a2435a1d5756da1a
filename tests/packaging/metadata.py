"""Reading the desktop entry and the AppStream metainfo, for the packaging tests."""

import configparser
import xml.etree.ElementTree as ElementTree


def desktop_entry(path):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str  # keys are case-sensitive
    parser.read(path, encoding="utf-8")
    return dict(parser["Desktop Entry"])


def newest_release(path):
    releases = ElementTree.parse(path).getroot().findall("releases/release")
    return releases[0].get("version") if releases else None
