<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localisation</name>
    <message>
        <source>A_LangLoc</source>
        <translation>en</translation>
    </message>
    <message>
        <source>Txt_ErrNbre</source>
        <translation>#Number Error !</translation>
    </message>
</context>
</TS>
