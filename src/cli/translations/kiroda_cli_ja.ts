<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CliText</name>
    <message>
        <source>
Targets of --wake:
  1, 2, 3             a group: its computers (the ticked ones with --ticked)
  NAME                a group&apos;s or a computer&apos;s name (every computer of that name)
  #17                 slot 17 of 30 (group 2, row 7)
  00:1a:2b:3c:4d:5e   a MAC address (also 00-1A-2B-3C-4D-5E, 001a2b3c4d5e)
Each computer&apos;s packet goes to 255.255.255.255, port 9001, out of every local network,
as the window sends it; a line &quot;sent&lt;TAB&gt;name&lt;TAB&gt;MAC&lt;TAB&gt;networks&quot; tells each.

Exit status:
  0  every target was sent its packet
  1  a send failed (the targets after it were still tried)
  2  a bad option or argument, an unknown or ambiguous target, or an invalid MAC
     address in a target&apos;s slot
  3  the settings file cannot be read

Without options kiroda opens its window. The roster is read from
$XDG_CONFIG_HOME/KIRODA/KIRODA.ini and never written by these commands.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kiroda wakes the computers of its roster with Wake-on-LAN magic packets.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prints this help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prints the version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GROUP | TARGET</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The group to list, or the targets to wake.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[GROUP | TARGET...]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2 cannot be given together</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 goes only with %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no command given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 takes at most %n argument(s): unexpected &quot;%2&quot;</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 needs an argument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prints the roster as tab-separated lines (group number, group name, slot, ticked, computer name, MAC address), all groups or the GROUP given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wakes each TARGET: a group number (1-3) or name, a computer name, a slot (#17) or a MAC address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --list: a header line first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --list: the empty slots too.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --wake: only the ticked computers (of the groups and names given; of the whole roster without a TARGET, as Ctrl+O does).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --wake: no line for each computer, no notes; errors only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --wake: prints what would be sent and sends nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try &apos;kiroda --help&apos; for more information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a group number and another group&apos;s name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no group &quot;%1&quot;: the groups are 1 &quot;%2&quot;, 2 &quot;%3&quot; and 3 &quot;%4&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read the settings file &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read the settings file &quot;%1&quot;: it is not UTF-8 or not an INI file (start the window once to keep a copy of it aside and go on with what could be read)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--wake needs a target, or --ticked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the MAC address &quot;%2&quot; is not six pairs of hexadecimal digits; it was not woken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: error %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (sent out of %1 only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a MAC address octet is not one or two hexadecimal digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the broadcast address could not be used as an IPv4 address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the port 9001 could not be used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no UDP socket could be opened (none left, or no local port could be bound)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the system refused the broadcast (not permitted, or blocked by a firewall rule): allow outgoing UDP broadcasts to port 9001</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no route to 255.255.255.255: no network interface is up with an address, or a network went away while sending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the network interface the packet would leave by is down or no longer there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the system sent only part of the packet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the send failed (for example no buffer space left)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the list of network interfaces could not be read; nothing was sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an unknown failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no computer of the roster is ticked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an empty target names nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a slot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a group number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a MAC address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a group&apos;s name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is ambiguous: %2; name the slot (#1 to #30) instead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> and </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>slot %1 is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>group %1 &quot;%2&quot; has no ticked computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>group %1 &quot;%2&quot; has no computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; is the name of %n computer(s) (%2): waking each</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>no ticked computer is named &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no slot %1: the slots are #1 to #30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a MAC address (six pairs of hexadecimal digits 0-9, A-F) and no computer&apos;s or group&apos;s name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; names no computer or group of the roster</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
