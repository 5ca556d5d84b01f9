// The save-file peer: the runtime's own binary serialiser reading and writing the game's save
// record. The tests and the benchmark drive it; it takes many commands per process, one a line
// on stdin, and answers each with one line on stdout ("ok ...", or "error ...").
//   new OUT            the new-player record
//   play SCRIPT OUT    the new record, changed by the steps in SCRIPT, written to OUT
//   dump IN OUT        IN read back and described as JSON in OUT
//   copy IN OUT        IN read and written again
//   bench IN N         N in-memory round trips of IN; answers "ok SECONDS"
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class SavesValuesData {
    public int lanindex;
    public int coins;
    public bool sound;
    public bool rate;
    public int[] progress_ended_levels;
    public int[] etap;
    public List<int>[] indexSolvedWords;
    public List<int>[] smallhint;
    public List<int>[] dopsmall;
    public List<int>[] bighint;

    public static SavesValuesData NewRecord() {
        var d = new SavesValuesData();
        d.lanindex = -1;
        d.coins = 210;
        d.sound = true;
        d.rate = false;
        d.progress_ended_levels = new int[7];
        d.etap = new int[7];
        d.indexSolvedWords = Lists();
        d.bighint = Lists();
        d.smallhint = Lists();
        d.dopsmall = Lists();
        for (int l = 0; l < 7; l++)
            for (int i = 0; i < 20; i++) d.dopsmall[l].Add(0);
        return d;
    }

    static List<int>[] Lists() {
        var a = new List<int>[7];
        for (int i = 0; i < 7; i++) a[i] = new List<int>();
        return a;
    }

    public List<int>[] Field(string name) {
        switch (name) {
            case "indexSolvedWords": return indexSolvedWords;
            case "smallhint": return smallhint;
            case "dopsmall": return dopsmall;
            case "bighint": return bighint;
        }
        throw new ArgumentException("no list field " + name);
    }
}

public static class SavePeer {
    static readonly FieldInfo itemsField =
        typeof(List<int>).GetField("_items", BindingFlags.NonPublic | BindingFlags.Instance);
    static readonly FieldInfo versionField =
        typeof(List<int>).GetField("_version", BindingFlags.NonPublic | BindingFlags.Instance);

    static void Write(SavesValuesData d, string path) {
        using (var f = File.Create(path)) new BinaryFormatter().Serialize(f, d);
    }

    static SavesValuesData Read(string path) {
        using (var f = File.OpenRead(path)) return (SavesValuesData)new BinaryFormatter().Deserialize(f);
    }

    // Steps, one a line: "coins N", "lanindex N", "sound B", "rate B", "ended L N", "etap L N",
    // "add F L V", "set F L I V", "removeat F L I", "remove F L V", "clear F L",
    // "deleteprogress L" (what the game does when a level is completed).
    static void Apply(SavesValuesData d, string[] lines) {
        foreach (var raw in lines) {
            var t = raw.Trim().Split(new[] { ' ' }, StringSplitOptions.RemoveEmptyEntries);
            if (t.Length == 0 || t[0].StartsWith("#")) continue;
            switch (t[0]) {
                case "coins": d.coins = int.Parse(t[1]); break;
                case "lanindex": d.lanindex = int.Parse(t[1]); break;
                case "sound": d.sound = t[1] == "1"; break;
                case "rate": d.rate = t[1] == "1"; break;
                case "ended": d.progress_ended_levels[int.Parse(t[1])] = int.Parse(t[2]); break;
                case "etap": d.etap[int.Parse(t[1])] = int.Parse(t[2]); break;
                case "add": d.Field(t[1])[int.Parse(t[2])].Add(int.Parse(t[3])); break;
                case "set": d.Field(t[1])[int.Parse(t[2])][int.Parse(t[3])] = int.Parse(t[4]); break;
                case "removeat": d.Field(t[1])[int.Parse(t[2])].RemoveAt(int.Parse(t[3])); break;
                case "remove": d.Field(t[1])[int.Parse(t[2])].Remove(int.Parse(t[3])); break;
                case "clear": d.Field(t[1])[int.Parse(t[2])].Clear(); break;
                case "deleteprogress": {
                    int l = int.Parse(t[1]);
                    d.progress_ended_levels[l] += 1;
                    d.indexSolvedWords[l].Clear();
                    d.bighint[l].Clear();
                    d.smallhint[l].Clear();
                    d.dopsmall[l].Clear();
                    d.etap[l] = 0;
                    for (int i = 0; i < 20; i++) d.dopsmall[l].Add(0);
                    break;
                }
                default: throw new ArgumentException("unknown step " + t[0]);
            }
        }
    }

    static string Ints(IEnumerable<int> v) {
        var sb = new StringBuilder("[");
        bool first = true;
        foreach (var x in v) {
            if (!first) sb.Append(',');
            sb.Append(x);
            first = false;
        }
        return sb.Append(']').ToString();
    }

    static string ListJson(List<int> l) {
        var items = (int[])itemsField.GetValue(l);
        var tail = new List<int>();
        for (int i = l.Count; i < items.Length; i++) tail.Add(items[i]);
        return "{\"items\":" + Ints(l) + ",\"capacity\":" + items.Length + ",\"version\":" +
               versionField.GetValue(l) + ",\"tail\":" + Ints(tail) + "}";
    }

    static string Lists(List<int>[] a) {
        var parts = new List<string>();
        foreach (var l in a) parts.Add(ListJson(l));
        return "[" + string.Join(",", parts) + "]";
    }

    static string Json(SavesValuesData d) {
        return "{\"lanindex\":" + d.lanindex + ",\"coins\":" + d.coins + ",\"sound\":" +
               (d.sound ? "true" : "false") + ",\"rate\":" + (d.rate ? "true" : "false") +
               ",\"progress_ended_levels\":" + Ints(d.progress_ended_levels) +
               ",\"etap\":" + Ints(d.etap) + ",\"indexSolvedWords\":" + Lists(d.indexSolvedWords) +
               ",\"smallhint\":" + Lists(d.smallhint) + ",\"dopsmall\":" + Lists(d.dopsmall) +
               ",\"bighint\":" + Lists(d.bighint) + "}";
    }

    static string Run(string[] t) {
        switch (t[0]) {
            case "new": Write(SavesValuesData.NewRecord(), t[1]); return "ok";
            case "play": {
                var d = SavesValuesData.NewRecord();
                Apply(d, File.ReadAllLines(t[1]));
                Write(d, t[2]);
                return "ok";
            }
            case "dump": File.WriteAllText(t[2], Json(Read(t[1]))); return "ok";
            case "copy": Write(Read(t[1]), t[2]); return "ok";
            case "bench": {
                byte[] bytes = File.ReadAllBytes(t[1]);
                int n = int.Parse(t[2]);
                var bf = new BinaryFormatter();
                var watch = System.Diagnostics.Stopwatch.StartNew();
                for (int i = 0; i < n; i++) {
                    var d = (SavesValuesData)bf.Deserialize(new MemoryStream(bytes));
                    var o = new MemoryStream(bytes.Length);
                    bf.Serialize(o, d);
                }
                return "ok " + watch.Elapsed.TotalSeconds.ToString("R",
                    System.Globalization.CultureInfo.InvariantCulture);
            }
        }
        throw new ArgumentException("unknown command " + t[0]);
    }

    public static int Main(string[] args) {
        string line;
        while ((line = Console.In.ReadLine()) != null) {
            var t = line.Split(new[] { '\t' });
            if (t.Length == 0 || t[0] == "") continue;
            try {
                Console.Out.WriteLine(Run(t));
            } catch (Exception e) {
                Console.Out.WriteLine("error " + e.GetType().Name + ": " + e.Message.Replace('\n', ' '));
            }
            Console.Out.Flush();
        }
        return 0;
    }
}
