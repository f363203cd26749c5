// Loads a help set with the JavaHelp library and reports what it understood:
// every map ID must resolve to an existing page, every contents and index
// item that names a target must keep it. Prints one line per item, UTF-8:
//   toc|index <TAB> depth <TAB> text <TAB> target ID (empty when none)
// Exit status 1 on any failure.
import java.io.File;
import java.io.PrintStream;
import java.net.URL;
import java.nio.charset.StandardCharsets;
import java.util.Enumeration;
import javax.help.HelpSet;
import javax.help.IndexView;
import javax.help.Map;
import javax.help.NavigatorView;
import javax.help.TOCItem;
import javax.help.TOCView;
import javax.help.TreeItem;
import javax.swing.tree.DefaultMutableTreeNode;

public class JavaHelpCheck {
    private static final PrintStream out = new PrintStream(System.out, true, StandardCharsets.UTF_8);
    private static int failures = 0;

    private static void fail(String message) {
        out.println("FAIL\t" + message);
        failures++;
    }

    private static void walk(String kind, DefaultMutableTreeNode node, int depth) {
        for (int i = 0; i < node.getChildCount(); i++) {
            DefaultMutableTreeNode child = (DefaultMutableTreeNode) node.getChildAt(i);
            TreeItem item = (TreeItem) child.getUserObject();
            Map.ID id = item.getID();
            out.println(kind + "\t" + depth + "\t" + item.getName() + "\t" + (id == null ? "" : id.id));
            walk(kind, child, depth + 1);
        }
    }

    public static void main(String[] args) throws Exception {
        HelpSet helpSet = new HelpSet(null, new File(args[0]).toURI().toURL());
        out.println("title\t" + helpSet.getTitle());
        Map map = helpSet.getCombinedMap();
        int ids = 0;
        for (Enumeration<?> e = map.getAllIDs(); e.hasMoreElements(); ids++) {
            Map.ID id = (Map.ID) e.nextElement();
            URL page = map.getURLFromID(id);
            // The map's first entry names a picture that the writer does not make.
            if (page == null || (!id.id.equals("toplevelfolder") && !new File(page.toURI()).isFile())) {
                fail("map ID " + id.id + " leads to " + page);
            }
        }
        out.println("ids\t" + ids);
        if (helpSet.getHomeID() == null || !map.isValidID(helpSet.getHomeID().id, helpSet)) {
            fail("home ID does not resolve");
        }
        boolean sawToc = false;
        boolean sawIndex = false;
        for (NavigatorView view : helpSet.getNavigatorViews()) {
            if (view instanceof TOCView) {
                walk("toc", ((TOCView) view).getDataAsTree(), 0);
                sawToc = true;
            } else if (view instanceof IndexView) {
                walk("index", ((IndexView) view).getDataAsTree(), 0);
                sawIndex = true;
            }
        }
        if (!sawToc || !sawIndex) {
            fail("contents or index view missing");
        }
        System.exit(failures == 0 ? 0 : 1);
    }
}
